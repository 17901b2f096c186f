// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/labelsahead.h"

#include "ui/backgroundarea.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <utility>

namespace {

// The direction QLabel lays a plain text out in: its own.
Qt::LayoutDirection textDirection(const QString &text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// The background's pixels in `area` as the client area painted them when it
// painted `painted`: each of its rectangles filled with the wash in the
// client's own coordinates, as the client does, since a gradient's colours
// are worked out along each line from where its fill starts. Only the lines
// of `area` are painted.
QImage backgroundAsPainted(const QRect &area, const QRegion &painted, qreal ratio)
{
    // The strip starts at x 0, not at the label's left edge, because a painted rectangle may begin
    // left of the label and its gradient runs from there. QRect::right() is the last column
    // inside, hence the + 1: x 10 and width 50 give right() 59 and a strip 60 wide.
    const QRect lines(0, area.top(), area.right() + 1, area.height());
    // Reaches from the client's origin to the label's far corner, so the client's coordinates work
    // here unshifted. Rounding up keeps a partly covered last pixel: 61 at ratio 1.25 is 76.25, so
    // 77.
    QImage whole(int(std::ceil((area.right() + 1) * ratio)),
                 int(std::ceil((area.bottom() + 1) * ratio)), QImage::Format_RGB32);
    whole.setDevicePixelRatio(ratio);
    {
        QPainter painter(&whole);
        painter.setClipRect(lines);
        const QBrush wash = backgroundBrush();
        for (const QRect &rect : painted) {
            // A rectangle that meets the strip is filled whole and left to the clip; cutting it
            // down first would move the start of its gradient.
            if (rect.intersects(lines))
                painter.fillRect(rect, wash);
        }
    }
    // copy() counts in device pixels, so the area is scaled first: at ratio 2, a 50 by 16 label at
    // (10, 20) is taken from (20, 40) as 100 by 32.
    QImage part = whole.copy(
        QRect(QPointF(area.topLeft() * ratio).toPoint(),
              QSize(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)))));
    part.setDevicePixelRatio(ratio);
    return part;
}

} // namespace

LabelsAhead::LabelsAhead(QList<LabelLook> looks, qreal devicePixelRatio, const QColor &highlight)
    : looks(std::move(looks)), ratio(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      desktopHighlight(highlight)
{
    // Started only in the body, when every member is initialised, since run() uses them at once.
    worker = std::jthread([this] { run(); });
}

// `worker` is the last member, so it is destroyed and joined first, while the lock and lists it
// uses still exist. run() takes no stop token: without `abandoned`, the join would hang whenever
// drawOver() was never called.
LabelsAhead::~LabelsAhead()
{
    {
        const std::lock_guard held(lock);
        abandoned = true;
    }
    advanced.notify_all();
}

// Works in two stages on local lists and takes the lock just to hand over results, so measuring
// and drawing never hold up a caller that needs the lock briefly.
void LabelsAhead::run()
{
    QList<QSize> measured;
    QList<QColor> chosen;
    // A fixed size with either side zero or less counts as empty, and the text is measured
    // instead.
    for (const LabelLook &look : looks) {
        // As QLabel's size hint measures a line without margin, indent or frame.
        const QSize size =
            look.fixedSize.isEmpty()
                ? QFontMetrics(look.font)
                      .boundingRect(QRect(0, 0, 2000, 2000), int(look.alignment), look.text)
                      .size()
                : look.fixedSize;
        measured.append(size);
        if (look.ink.isValid()) {
            chosen.append(look.ink);
        } else {
            // Judged from a prepared patch, not from the painted region: that region may not be
            // known yet, and ink() must answer without waiting for it.
            const QImage behind = backgroundPatch(QRect(look.at, size), ratio);
            chosen.append(highlightTextColor(desktopHighlight, behind, behind.rect()));
        }
    }
    QRegion painted;
    {
        std::unique_lock held(lock);
        sizes = measured;
        inks = chosen;
        stage = 1;
        advanced.notify_all();
        // Waiting releases the lock. If drawOver() came before this point the condition already
        // holds and the worker goes straight on.
        advanced.wait(held, [this] { return backgroundPainted || abandoned; });
        if (abandoned)
            return;
        painted = background;
    }
    QList<QImage> drawn;
    for (qsizetype i = 0; i < looks.size(); ++i) {
        const LabelLook &look = looks[i];
        drawn.append(backgroundAsPainted(QRect(look.at, measured[i]), painted, ratio));
        // What QLabel::paintEvent hands the common style's drawItemText for a
        // line of plain text, and what that draws.
        const Qt::LayoutDirection direction = textDirection(look.text);
        // The alignment is mirrored for right-to-left text: AlignLeft puts a Hebrew line at the
        // right edge.
        const int flags =
            int(QStyle::visualAlignment(direction, look.alignment)) |
            (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        // The image holds just the label's own patch, so the text is placed from (0, 0). The
        // painter ends with each pass, before the images are handed over.
        QPainter painter(&drawn[i]);
        painter.setFont(look.font);
        painter.setPen(QPen(QBrush(chosen[i]), painter.pen().widthF()));
        painter.drawText(QRect(QPoint(0, 0), measured[i]), flags, look.text);
    }
    {
        const std::lock_guard held(lock);
        images = drawn;
        stage = 2;
    }
    advanced.notify_all();
}

void LabelsAhead::waitFor(int wanted)
{
    std::unique_lock held(lock);
    // The stage only grows, so a caller wanting 1 also passes at 2.
    advanced.wait(held, [this, wanted] { return stage >= wanted; });
}

QSize LabelsAhead::size(qsizetype index)
{
    waitFor(1);
    // Read without the lock: the list is written once, before stage 1 is announced. An index out
    // of range gives an invalid size.
    return sizes.value(index);
}

QColor LabelsAhead::ink(qsizetype index)
{
    waitFor(1);
    return inks.value(index);
}

void LabelsAhead::drawOver(const QRegion &painted)
{
    {
        const std::lock_guard held(lock);
        if (backgroundPainted)
            return;
        background = painted;
        backgroundPainted = true;
    }
    advanced.notify_all();
}

QImage LabelsAhead::image(qsizetype index)
{
    // Stage 2 needs drawOver() first; calling this earlier from the thread that would call it
    // blocks for good.
    waitFor(2);
    return images.value(index);
}

QRegion LabelsAhead::drawnOver()
{
    const std::lock_guard held(lock);
    return background;
}

bool labelsDrawnAheadFit()
{
    const auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    return application && application->styleSheet().isEmpty() &&
           QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

PreparedLabel::PreparedLabel(QWidget *parent) : QLabel(parent) {}

void PreparedLabel::drawAhead(std::shared_ptr<LabelsAhead> labels, qsizetype index)
{
    // look() does not check the index, so it must be a valid place in the list `labels` was made
    // with.
    ahead = std::move(labels);
    aheadIndex = index;
}

void PreparedLabel::forgetDrawnAhead()
{
    ahead.reset();
}

bool PreparedLabel::stillLooksAsDrawn() const
{
    // Drawn over the background the client area painted under it in this pass.
    const auto *area = dynamic_cast<const BackgroundArea *>(parentWidget());
    const QRegion drawnOver = ahead->drawnOver();
    // An empty region means drawOver() has not supplied a background, so this returns before
    // anything that could wait for the worker.
    if (!area || drawnOver.isEmpty() || area->lastPainted() != drawnOver)
        return false;
    const LabelLook &look = ahead->look(aheadIndex);
    QStyleOption option;
    option.initFrom(this);
    const QBrush ink = option.palette.brush(foregroundRole());
    return text() == look.text && font() == look.font && alignment() == look.alignment &&
           pos() == look.at && size() == ahead->size(aheadIndex) &&
           ink.style() == Qt::SolidPattern && ink.color() == ahead->ink(aheadIndex) &&
           isEnabled() && textFormat() == Qt::PlainText && !wordWrap() && margin() == 0 &&
           indent() < 0 && frameWidth() == 0 && pixmap().isNull() &&
           devicePixelRatio() == ahead->devicePixelRatio();
}

void PreparedLabel::paintEvent(QPaintEvent *event)
{
    // One mismatch drops the drawing for good, even if the label later changes back.
    if (ahead && !stillLooksAsDrawn())
        ahead.reset();
    if (!ahead) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The pixel ratios were just found equal, so the image is copied unscaled. This may wait for
    // the worker to finish.
    painter.drawImage(QPoint(0, 0), ahead->image(aheadIndex));
}
