// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/labellooks.h"

#include "ui/appearance.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The flags QLabel draws a one-line plain text with.
constexpr int drawnFlags = Qt::TextForceLeftToRight;

// What the GUI thread hands a drawing thread of one label: copies only.
struct Order
{
    QString text;
    QFont font;
    int alignment;
    QPoint position;
    QSize size; // empty: sized to the text
    bool highlight;
    QColor ink; // where not highlighted
};

// What comes back.
struct Look
{
    QSize size;
    QColor ink;
    QImage picture; // null: none drawn
};

// A copy of `font` that shares nothing with it: the drawing thread then never
// touches the data of the label's own font.
QFont ownCopy(const QFont &font)
{
    QFont copy(font);
    if (copy.pixelSize() > 0)
        copy.setPixelSize(copy.pixelSize());
    else
        copy.setPointSizeF(copy.pointSizeF());
    return copy;
}

// The size QLabel::sizeHint() gives a label of one line of plain text without
// margin, indent or frame: its text's bounding box.
QSize textSize(const QFontMetrics &metrics, int alignment, const QString &text)
{
    return metrics.boundingRect(QRect(0, 0, 2000, 2000), alignment, text).size();
}

// Sets an image's resolution to a widget's, so that a font sized in points is
// drawn at the same pixel size on both.
void takeResolution(QImage &image, int dpiX, int dpiY)
{
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
}

// The text drawn as QLabel draws it (through the style's item text), over the
// background pixels at the given place of `background`.
QImage drawnOver(const QImage &background, const QRect &logical, const QString &text,
                 const QFont &font, int alignment, const QColor &ink, int dpiX, int dpiY)
{
    const int ratio = qRound(background.devicePixelRatio());
    const QRect area(logical.topLeft() * ratio, logical.size() * ratio);
    if (!background.rect().contains(area))
        return {};
    QImage picture = background.copy(area);
    picture.setDevicePixelRatio(ratio);
    takeResolution(picture, dpiX, dpiY);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QPen(QBrush(ink), 1.0));
    painter.drawText(QRect(QPoint(0, 0), logical.size()), alignment | drawnFlags, text);
    return picture;
}

// The ink of a highlighted text over the background pixels of `logical`.
QColor chosenInk(const QColor &highlight, const QColor &classicHighlight, const QImage &background,
                 const QRect &logical)
{
    const qreal ratio = background.devicePixelRatio();
    const QRect area((QPointF(logical.topLeft()) * ratio).toPoint(),
                     (QSizeF(logical.size()) * ratio).toSize());
    return lowestContrast(highlight, background, area) >= minimumTextContrast ? highlight
                                                                              : classicHighlight;
}

// Draws the orders of one font, on a thread of its own.
std::vector<Look> drawLooks(const std::vector<Order> &orders,
                            const std::shared_future<QImage> &prepared, const QColor &highlight,
                            const QColor &classicHighlight, int dpiX, int dpiY)
{
    const QImage &background = prepared.get();
    std::vector<Look> looks(orders.size());
    if (background.isNull())
        return looks;
    // The font's pixel size follows the device's resolution, as on the label.
    QImage device(1, 1, QImage::Format_RGB32);
    takeResolution(device, dpiX, dpiY);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const Order &order = orders[i];
        Look &look = looks[i];
        look.size = order.size.isEmpty()
                        ? textSize(QFontMetrics(order.font, &device), order.alignment, order.text)
                        : order.size;
        const QRect logical(order.position, look.size);
        look.ink = order.highlight ? chosenInk(highlight, classicHighlight, background, logical)
                                   : order.ink;
        look.picture = drawnOver(background, logical, order.text, order.font, order.alignment,
                                 look.ink, dpiX, dpiY);
    }
    return looks;
}

// The colour a label's text is drawn in now: its palette's, in the colour
// group its state selects.
QBrush inkNow(const QLabel *label)
{
    QStyleOption option;
    option.initFrom(label);
    return option.palette.brush(label->foregroundRole());
}

// Whether a painter on an image draws a label's text exactly as the label
// paints it on screen, for the desktop's font settings and style: a label of
// `font` is drawn both ways and compared. Worked out once.
bool imagesDrawLabelsAlike(const QFont &font)
{
    static const bool alike = [&font] {
        QLabel probe(QStringLiteral("Жж1"));
        probe.setFont(font);
        probe.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette palette = probe.palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        probe.setPalette(palette);
        probe.resize(probe.sizeHint());
        QImage widgetPath(probe.size(), QImage::Format_RGB32);
        widgetPath.fill(Qt::white);
        takeResolution(widgetPath, probe.logicalDpiX(), probe.logicalDpiY());
        probe.render(&widgetPath, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage white(probe.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        const QImage imagePath =
            drawnOver(white, probe.rect(), probe.text(), probe.font(), int(probe.alignment()),
                      inkNow(&probe).color(), probe.logicalDpiX(), probe.logicalDpiY());
        return !imagePath.isNull() && imagePath == widgetPath;
    }();
    return alike;
}

// Whether a control shown from the start lies under the label: the background
// is then not all that is behind it.
bool coveredBelow(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    for (const QObject *child : parent->children()) {
        if (child == label)
            return false;
        const auto *sibling = qobject_cast<const QWidget *>(child);
        if (sibling && !sibling->isHidden() && !sibling->isWindow() &&
            sibling->geometry().intersects(label->geometry()))
            return true;
    }
    return false;
}

// Shows a label's prepared look at its first paint, if the label is still as
// it was drawn, and leaves every later paint to the label.
class FirstLook : public QObject
{
public:
    FirstLook(QLabel *label, QImage look)
        : QObject(label), label(label), picture(std::move(look)), text(label->text()),
          font(label->font()), size(label->size()), alignment(label->alignment()),
          ink(inkNow(label))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != label || event->type() != QEvent::Paint)
            return false;
        label->removeEventFilter(this);
        deleteLater();
        if (!stillAsDrawn())
            return false;
        QPainter painter(label);
        // The pixels the label is painted into, at their own ratio.
        if (painter.paintEngine()->paintDevice()->devicePixelRatio() !=
            picture.devicePixelRatio()) {
            painter.end();
            return false;
        }
        painter.drawImage(QPoint(0, 0), picture);
        return true;
    }

private:
    bool stillAsDrawn() const
    {
        return label->text() == text && label->font() == font && label->size() == size &&
               label->alignment() == alignment && inkNow(label) == ink &&
               label->contentsRect() == label->rect() && label->margin() == 0 &&
               label->indent() <= 0 && !label->wordWrap() && !label->autoFillBackground() &&
               label->textFormat() != Qt::RichText && !Qt::mightBeRichText(text) &&
               !text.contains(u'&');
    }

    QLabel *label;
    QImage picture;
    QString text;
    QFont font;
    QSize size;
    Qt::Alignment alignment;
    QBrush ink;
};

} // namespace

struct LabelLooks::State
{
    QList<Request> requests;
    BackgroundPixels background;
    QColor highlight;
    QColor classicHighlight;
    // Per font: the requests' indexes and the thread's looks, in their order.
    std::vector<std::pair<std::vector<int>, std::future<std::vector<Look>>>> drawings;
    bool finished = false;
    int given = 0;
};

LabelLooks::LabelLooks(const QList<Request> &requests, const BackgroundPixels &background,
                       const QColor &highlight, const QColor &classicHighlight)
    : state(std::make_unique<State>(
          State{requests, background, highlight, classicHighlight, {}, false, 0}))
{
    const std::shared_future<QImage> prepared = background.preparedPixels();
    if (!prepared.valid() || requests.isEmpty())
        return;
    const QWidget *parent = requests.front().label->parentWidget();
    const int dpiX = parent->logicalDpiX();
    const int dpiY = parent->logicalDpiY();
    std::map<QString, std::pair<std::vector<int>, std::vector<Order>>> byFont;
    for (int i = 0; i < requests.size(); ++i) {
        const QLabel *label = requests[i].label;
        const QFont font = ownCopy(label->font());
        auto &[indexes, orders] = byFont[font.key()];
        indexes.push_back(i);
        orders.push_back({label->text(), font, int(label->alignment()), label->pos(),
                          requests[i].sizedToText ? QSize() : label->size(), requests[i].highlight,
                          inkNow(label).color()});
    }
    for (auto &[key, work] : byFont) {
        auto &[indexes, orders] = work;
        state->drawings.emplace_back(
            std::move(indexes),
            std::async(std::launch::async, [orders = std::move(orders), prepared, highlight,
                                            classicHighlight, dpiX, dpiY] {
                return drawLooks(orders, prepared, highlight, classicHighlight, dpiX, dpiY);
            }));
    }
}

LabelLooks::~LabelLooks()
{
    for (auto &drawing : state->drawings) {
        if (drawing.second.valid())
            drawing.second.wait();
    }
}

void LabelLooks::finish()
{
    if (state->finished)
        return;
    state->finished = true;
    std::vector<std::optional<Look>> looks(std::size_t(state->requests.size()));
    for (auto &[indexes, drawing] : state->drawings) {
        std::vector<Look> drawn = drawing.get();
        for (std::size_t i = 0; i < indexes.size(); ++i)
            looks[std::size_t(indexes[i])] = std::move(drawn[i]);
    }
    for (int i = 0; i < state->requests.size(); ++i) {
        const Request &request = state->requests[i];
        QLabel *label = request.label;
        const std::optional<Look> &look = looks[std::size_t(i)];
        if (!look || look->picture.isNull()) {
            // Measured and coloured here, as the label would size itself.
            if (request.sizedToText)
                label->resize(
                    textSize(label->fontMetrics(), int(label->alignment()), label->text()));
            if (request.highlight)
                setColor(label, QPalette::WindowText,
                         chosenInk(state->highlight, state->classicHighlight,
                                   state->background.pixels(), label->geometry()));
            continue;
        }
        if (request.sizedToText)
            label->resize(look->size);
        if (request.highlight)
            setColor(label, QPalette::WindowText, look->ink);
        if (!coveredBelow(label) && imagesDrawLabelsAlike(label->parentWidget()->font())) {
            new FirstLook(label, look->picture);
            ++state->given;
        }
    }
}

int LabelLooks::looksGiven() const
{
    return state->given;
}
