// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/printout.h"

#include "ui/hoistpicture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace classroom {

namespace {

// Carries a Printout to paper or to a PDF and gives printouts their shared text fitting.
// writePdf() and print() both hand their device to paintAll(), which scales it to points, asks for
// the page count and paints the pages in order, using one printable area throughout. Failure
// travels back as false, and the caller then discards the file or aborts the job.
constexpr double pointsPerInch = 72;
// Text is laid out at this pixel size and scaled to the size wanted, so that
// sizes between whole pixels can be had.
constexpr int layoutPixels = 100;
constexpr double fitStep = 0.9;

// Measures at the layout size and scales the result back: for 9 points and a width of 180, the
// scale is 0.09 and the text wraps at 2000 pixels. The height of 1e9 leaves the text free to grow
// downwards.
QRectF wrappedRect(const QString &text, double width, double points, bool bold, int alignment)
{
    const double scale = points / layoutPixels;
    const QFontMetricsF metrics(hoistpicture::printFont(layoutPixels, bold));
    const QRectF r =
        metrics.boundingRect(QRectF(0, 0, width / scale, 1e9), alignment | Qt::TextWordWrap, text);
    return QRectF(r.topLeft() * scale, r.size() * scale);
}

} // namespace

double wrappedHeight(const QString &text, double width, double points, bool bold)
{
    return wrappedRect(text, width, points, bold, Qt::AlignLeft).height();
}

double drawFitted(QPainter &painter, const QRectF &box, const QString &text, int alignment,
                  double largest, double smallest, bool bold)
{
    double points = largest;
    const auto overflows = [&](double size) {
        const QRectF r = wrappedRect(text, box.width(), size, bold, alignment);
        // Width is tested too, because a single word longer than the line cannot be wrapped. The
        // 0.1% allowance absorbs rounding from the scaling.
        return r.height() > box.height() || r.width() > box.width() * 1.001;
    };
    // The next size is checked before stepping, so the result never falls below `smallest`, though
    // it may stop above it: from 20 down to 10 the last size tried is about 10.6. Equal limits
    // mean no shrinking.
    while (points * fitStep >= smallest && overflows(points))
        points *= fitStep;
    const double scale = points / layoutPixels;
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    painter.setFont(hoistpicture::printFont(layoutPixels, bold));
    // Never cut: a text that would not fit at the smallest size runs over.
    painter.drawText(QRectF(0, 0, box.width() / scale, box.height() / scale),
                     alignment | Qt::TextWordWrap | Qt::TextDontClip, text);
    painter.restore();
    return points;
}

QPageSize::PageSizeId pageSizeNamed(const QString &name, bool *known)
{
    // Case does not matter. An unknown name yields A4 with `known` false, and `known` must not be
    // null.
    const QString key = name.toLower();
    *known = true;
    if (key == QLatin1String("a4"))
        return QPageSize::A4;
    if (key == QLatin1String("a3"))
        return QPageSize::A3;
    if (key == QLatin1String("letter"))
        return QPageSize::Letter;
    *known = false;
    return QPageSize::A4;
}

QPageLayout pageLayout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
{
    const double m = defaultMarginMillimetres;
    return QPageLayout(QPageSize(size), orientation, QMarginsF(m, m, m, m),
                       QPageLayout::Millimeter);
}

bool paintAll(const Printout &printout, QPagedPaintDevice &device, double resolution)
{
    const QPageLayout layout = device.pageLayout();
    const QRectF paintRect = layout.paintRect(QPageLayout::Point);
    const QSizeF area = paintRect.size();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = resolution / pointsPerInch;
    const int pages = printout.pageCount(area);
    for (int page = 0; page < pages; ++page) {
        // begin() has already opened the first page, so a new one is started just before the later
        // ones.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        printout.paintPage(painter, page, area);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const Printout &printout, const QPageLayout &layout, const QString &path,
              QString *error)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        // The writer has its own block so that it is destroyed, and done with the file, before
        // commit().
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setTitle(printout.title());
        writer.setCreator(QCoreApplication::applicationName());
        written = paintAll(printout, writer, writer.resolution());
    }
    // Until commit() succeeds the data sits in a temporary file, so a failure leaves an existing
    // file at `path` as it was.
    written = written && file.commit();
    if (!written) {
        file.cancelWriting();
        if (error)
            *error =
                QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString());
    }
    return written;
}

bool print(const Printout &printout, QPrinter &printer)
{
    printer.setDocName(printout.title());
    if (paintAll(printout, printer, printer.resolution()))
        return true;
    printer.abort();
    return false;
}

} // namespace classroom
