// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hoistpicture.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace hoistpicture {

namespace {

// In catalogue pixels, before scaling.
constexpr double flagWidth = 70;
constexpr double flagGap = 4;   // between two flags of a hoist
constexpr double hoistGap = 24; // between two hoists
constexpr double margin = 10;
constexpr double captionPixels = 14;
constexpr double captionGap = 6;   // between a flag and its caption
constexpr double lineFactor = 1.3; // a caption line's height per pixel of font

// Looks through the whole catalogue, not just the flags in use, so that every horizontal row has
// the same height whatever it flies.
double tallestFlag()
{
    double tallest = 0;
    for (int i = 0; i < flagCount; ++i)
        tallest = qMax<double>(tallest, flagEntry(i).pictureSize.height());
    return tallest;
}

// The name is looked up from the character the flag stands for, not from the index of the flag
// that is drawn.
QString captionOf(QChar meant, Captions captions)
{
    if (captions == Captions::Letters)
        return QString(meant);
    if (captions == Captions::Names)
        return flagEntry(hoist::flagIndexOf(meant)).name.trimmed();
    return {};
}

// The picture's height at scale 1; it grows in proportion to the scale.
double naturalHeight(const QList<spelling::Hoist> &hoists, const Options &options)
{
    const bool captioned = options.captions != Captions::None;
    if (options.orientation == Qt::Vertical) {
        double tallest = 0;
        for (const spelling::Hoist &h : hoists) {
            double length = 0;
            // A gap is counted after each flag and the last one is taken off below: two flags 60
            // high give 64 + 64 - 4 = 124, and 144 with the margins.
            for (int flag : h.flags)
                length += flagEntry(flag).pictureSize.height() + flagGap;
            tallest = qMax(tallest, length - flagGap);
        }
        return tallest + 2 * margin;
    }
    const double row = tallestFlag() + (captioned ? captionGap + captionPixels * lineFactor : 0);
    // The last row has no gap after it: two rows of 60 without captions give 2 * 84 - 24 + 20 =
    // 164. No hoists at all would give -4 here, so layOut() returns before asking. The sum must
    // match the steps layOut() takes, or the picture is cut off or padded.
    return hoists.size() * (row + hoistGap) - hoistGap + 2 * margin;
}

} // namespace

// The size is rounded to whole pixels and kept at 1 or more, because QFont refuses a pixel size of
// zero or less.
QFont printFont(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Works out the height at scale 1 first, takes the scale from it, then places every flag and
// caption in final pixels. The width is only known once all are placed. No hoists give a layout
// without flags and with an invalid size, which image() copes with.
Layout layOut(const QList<spelling::Hoist> &hoists, const Options &options)
{
    Layout layout;
    layout.text = spelling::textOf(hoists);
    if (hoists.isEmpty())
        return layout;
    const double natural = naturalHeight(hoists, options);
    // A negative height becomes 0 and so means the default scale; one above the maximum is cut to
    // it. With a natural height of 144, a wanted 288 gives scale 2.
    const int wanted = qBound(0, options.height, maxHeight);
    const double scale = wanted > 0 ? wanted / natural : defaultScale;
    layout.font = printFont(captionPixels * scale);
    // Captions are measured in the rounded font they are drawn with: at scale 1.25 the 17.5 pixels
    // become 18, so scaling a width measured at 14 would be slightly off.
    const QFontMetricsF metrics(layout.font);
    const bool captioned = options.captions != Captions::None;
    const double gap = flagGap * scale;
    const double line = captionPixels * lineFactor * scale;

    double x = margin * scale;
    double y = margin * scale;
    double right = 0;
    for (const spelling::Hoist &h : hoists) {
        double widest = 0; // of the captions of a vertical hoist
        double along = 0;  // down a vertical hoist, or across a horizontal one
        // Flags and characters run in parallel: characters[i] is what flags[i] stands for, so with
        // captions on there must be one for each flag.
        for (qsizetype i = 0; i < h.flags.size(); ++i) {
            const int flag = h.flags[i];
            PlacedFlag placed;
            placed.flag = flag;
            const QSizeF size = QSizeF(flagEntry(flag).pictureSize) * scale;
            if (captioned)
                placed.caption = captionOf(h.characters[i], options.captions);
            // Zero when there is no caption, so the cell and the widest caption below need no case
            // of their own.
            const double textWidth = metrics.horizontalAdvance(placed.caption);
            if (options.orientation == Qt::Vertical) {
                placed.rect = QRectF(QPointF(x, y + along), size);
                if (captioned)
                    placed.captionRect =
                        QRectF(placed.rect.right() + captionGap * scale,
                               placed.rect.center().y() - line / 2, textWidth, line);
                along += size.height() + gap;
                widest = qMax(widest, textWidth);
            } else {
                // The flag and its caption are both centred in the wider of the two: a flag 140
                // wide over a caption of 200 starts 30 in, and the caption starts at 0.
                const double cell = qMax(size.width(), textWidth);
                placed.rect = QRectF(QPointF(x + along + (cell - size.width()) / 2, y), size);
                if (captioned)
                    placed.captionRect =
                        QRectF(x + along + (cell - textWidth) / 2,
                               y + tallestFlag() * scale + captionGap * scale, textWidth, line);
                along += cell + gap * 2;
            }
            // Without captions the caption rectangle is null and its right edge is 0, which never
            // wins.
            right = qMax(right, qMax(placed.rect.right(), placed.captionRect.right()));
            layout.flags.append(placed);
        }
        if (options.orientation == Qt::Vertical)
            x += flagWidth * scale + (captioned ? captionGap * scale + widest : 0) +
                 hoistGap * scale;
        else
            y += tallestFlag() * scale + (captioned ? captionGap * scale + line : 0) +
                 hoistGap * scale;
    }
    // A wanted height is used as it is: multiplying the scale back could land a hair above it, and
    // rounding up would then add a pixel. The gap added after the last hoist is left out, since
    // the width comes from the rightmost edge.
    layout.size = QSizeF(right + margin * scale, wanted > 0 ? wanted : natural * scale);
    return layout;
}

void paint(QPainter &painter, const Layout &layout)
{
    // Each flag's SVG is parsed once per call, however often the flag is repeated in the text.
    QHash<int, std::shared_ptr<QSvgRenderer>> masters;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(layout.font);
    painter.setPen(Qt::black);
    for (const PlacedFlag &placed : layout.flags) {
        // The reference stays valid through this pass, as the hash gets no other entry before the
        // next one.
        std::shared_ptr<QSvgRenderer> &master = masters[placed.flag];
        if (!master)
            master = std::make_shared<QSvgRenderer>(flagEntry(placed.flag).picture);
        master->render(&painter, placed.rect);
        if (!placed.caption.isEmpty())
            painter.drawText(placed.captionRect, Qt::AlignLeft | Qt::AlignVCenter, placed.caption);
    }
    painter.restore();
}

QImage image(const Layout &layout)
{
    // At least one pixel each way: a QImage without area is null and cannot be painted on. An
    // empty layout thus gives a single white pixel.
    const QSize size(qMax(1, int(std::ceil(layout.size.width()))),
                     qMax(1, int(std::ceil(layout.size.height()))));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paint(painter, layout);
    return picture;
}

QByteArray svg(const Layout &layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size(int(std::ceil(layout.size.width())), int(std::ceil(layout.size.height())));
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(layout.text);
    {
        // The painter has to end before the buffer is read, because the generator completes the
        // document only then; hence the inner scope.
        QPainter painter(&generator);
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        paint(painter, layout);
    }
    // The generator gives the size in millimetres, which readers turn back
    // into pixels at resolutions of their own; the picture's size is in pixels.
    QByteArray data = buffer.data();
    static const QRegularExpression mm(
        QStringLiteral("<svg([^>]*) width=\"[^\"]*\" height=\"[^\"]*\""));
    // The match positions are used as byte offsets into the data, which holds only while
    // everything up to the size attributes is ASCII. Without a match the generator's own size
    // stays.
    const QString head = QString::fromUtf8(data.left(1024));
    const QRegularExpressionMatch m = mm.match(head);
    if (m.hasMatch()) {
        const QString sized = QStringLiteral("<svg%1 width=\"%2\" height=\"%3\"")
                                  .arg(m.captured(1))
                                  .arg(size.width())
                                  .arg(size.height());
        data.replace(m.capturedStart(), m.capturedLength(), sized.toUtf8());
    }
    return data;
}

bool save(const Layout &layout, Format format, const QString &path, QString *error)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        if (format == Format::Png)
            written = image(layout).save(&file, "PNG");
        else
            written = file.write(svg(layout)) >= 0;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // before that leaves an existing file as it was. The commit can fail too, and its result
    // counts.
    if (written)
        written = file.commit();
    else
        file.cancelWriting();
    if (!written && error)
        *error = QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString());
    return written;
}

} // namespace hoistpicture
