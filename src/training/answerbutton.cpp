// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/answerbutton.h"

#include "core/flagcatalogue.h"
#include "ui/pictures.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Draws one answer as a key name, a column of flag pictures and wrapped text, and works out the
// height this takes. setAnswer renders the pictures once and drops the cached heights; the size
// hints and paintEvent then work from that stored state. heightWith and flagsSizeOf measure an
// answer without showing it. Measuring and painting share these distances, so a change to the
// layout must be made in both.
constexpr int margin = 8;
constexpr int gap = 8;     // between number, pictures and text
constexpr int flagGap = 3; // between the flags of a hoist
constexpr int numberWidth = 24;
constexpr int preferredWidth = 320;
constexpr int markAlpha = 70;

} // namespace

AnswerButton::AnswerButton(int number, QWidget *parent)
    : QAbstractButton(parent), number(number), key(QString::number(number))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void AnswerButton::setAnswer(const QList<int> &flags, qreal flagScale, const QString &answer)
{
    text = answer;
    pictures.clear();
    heights.clear();
    const qreal ratio = devicePixelRatioF();
    for (int flag : flags) {
        // Rendered in device pixels, then tagged with the ratio: at ratio 2 and `flagScale` 0.5
        // the scale passed is 1, yet the layout sees half the catalogue size.
        QPixmap picture = renderFlag(flag, ratio * flagScale);
        picture.setDevicePixelRatio(ratio);
        pictures.append(picture);
    }
    QStringList names;
    for (int flag : flags)
        names.append(flagCaption(flag));
    // A picture-only answer has no text to announce, so the flags' captions stand in for it.
    const QString shown = text.isEmpty() ? names.join(QStringLiteral(", ")) : text;
    setAccessibleName(QStringLiteral("Ответ %1: %2").arg(number).arg(shown));
    setAccessibleDescription(QStringLiteral("Клавиша %1 выбирает этот ответ").arg(key));
    // A new answer starts unmarked, so setMark has to follow setAnswer.
    marked = Mark::None;
    updateGeometry();
    update();
}

void AnswerButton::setKeyName(const QString &name)
{
    // The cached heights stay valid, because the key is drawn in a column of fixed width.
    key = name;
    setAccessibleDescription(QStringLiteral("Клавиша %1 выбирает этот ответ").arg(key));
    update();
}

// An empty list gives a default QSize, -1 by -1, which is why textWidthFor tests for a picture
// width above 0.
QSize AnswerButton::flagsSizeOf(const QList<int> &flags, qreal flagScale)
{
    QSize size;
    for (int flag : flags) {
        const QSize s = (QSizeF(flagEntry(flag).pictureSize) * flagScale).toSize();
        size.setWidth(qMax(size.width(), s.width()));
        size.setHeight(size.height() + s.height() + (size.height() > 0 ? flagGap : 0));
    }
    return size;
}

void AnswerButton::setMark(Mark mark)
{
    marked = mark;
    update();
}

QSize AnswerButton::flagsSize() const
{
    QSize size;
    for (const QPixmap &p : pictures) {
        const QSize s = p.deviceIndependentSize().toSize();
        size.setWidth(qMax(size.width(), s.width()));
        size.setHeight(size.height() + s.height() + (size.height() > 0 ? flagGap : 0));
    }
    return size;
}

int AnswerButton::textWidthFor(int width, int pictureWidth) const
{
    // At width 320 with pictures 60 wide, 320 - 16 - 24 - 8 - 68 leaves 204; without pictures,
    // 272. The floor of 1 keeps the wrapping rectangle from vanishing on a very narrow button.
    return qMax(1, width - 2 * margin - numberWidth - gap -
                       (pictureWidth > 0 ? pictureWidth + gap : 0));
}

int AnswerButton::heightWith(int width, QSize flags, const QString &answer) const
{
    // Starts at one line, since the key needs that much even when there is no text.
    int textHeight = fontMetrics().height();
    if (!answer.isEmpty())
        textHeight = qMax(textHeight,
                          fontMetrics()
                              .boundingRect(QRect(0, 0, textWidthFor(width, flags.width()), 100000),
                                            Qt::TextWordWrap, answer)
                              .height());
    return qMax(flags.height(), textHeight) + 2 * margin;
}

// Layouts ask this many times over at the same few widths while the window
// is laid out, and each answer would be shaped anew every time.
int AnswerButton::heightForWidth(int width) const
{
    if (const auto found = heights.constFind(width); found != heights.constEnd())
        return *found;
    const int height = heightWith(width, flagsSize(), text);
    heights.insert(width, height);
    return height;
}

void AnswerButton::changeEvent(QEvent *event)
{
    // Heights measured with the old font or style no longer hold; they go before the base class
    // reacts to the change.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        heights.clear();
    QAbstractButton::changeEvent(event);
}

QSize AnswerButton::sizeHint() const
{
    return QSize(preferredWidth, heightForWidth(preferredWidth));
}

QSize AnswerButton::minimumSizeHint() const
{
    // Leaves 60 for text: flags 40 wide give 156, from which textWidthFor gets 60 back.
    const int width = 2 * margin + numberWidth + gap + flagsSize().width() + gap + 60;
    return QSize(width, heightForWidth(width));
}

void AnswerButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    if (marked != Mark::None) {
        QColor tint = marked == Mark::Right ? QColor(0, 160, 60) : QColor(210, 30, 30);
        tint.setAlpha(markAlpha);
        // Painted over the bevel but under the key, flags and text, so the tint doesn't discolour
        // them.
        painter.fillRect(rect().adjusted(2, 2, -2, -2), tint);
    }

    QRect area = rect().adjusted(margin, margin, -margin, -margin);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(area.left(), area.top(), numberWidth, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, key);
    painter.setFont(font());
    area.setLeft(area.left() + numberWidth + gap);

    const QSize flags = flagsSize();
    if (!pictures.isEmpty()) {
        int y = area.top() + (area.height() - flags.height()) / 2;
        for (const QPixmap &p : std::as_const(pictures)) {
            painter.drawPixmap(area.left(), y, p);
            y += int(p.deviceIndependentSize().height()) + flagGap;
        }
        // Text starts after the widest flag, as textWidthFor assumes.
        area.setLeft(area.left() + flags.width() + gap);
    }
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);

    // Drawn last, so that no tint or picture covers the focus frame.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
