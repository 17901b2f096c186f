// SPDX-License-Identifier: GPL-3.0-or-later
// classroom: hoists from text, and printing: the flag chart, flash cards, signal lists.
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace classroom {

// Something printed page by page. Pages are painted in points (1/72 inch)
// with the origin at the top left of the printable area, whatever the device.
class Printout
{
public:
    virtual ~Printout() = default;
    virtual QString title() const = 0;
    // The pages `area` (printable, in points) gives; at least one.
    virtual int pageCount(const QSizeF &area) const = 0;
    virtual void paintPage(QPainter &painter, int page, const QSizeF &area) const = 0;
};

// The page sizes offered by name on the command line.
QPageSize::PageSizeId pageSizeNamed(const QString &name, bool *known);

inline constexpr double defaultMarginMillimetres = 12;

QPageLayout pageLayout(QPageSize::PageSizeId size,
                       QPageLayout::Orientation orientation = QPageLayout::Portrait);

// Paints every page onto `device`, already set up and not yet painted on;
// false when the device refuses to paint or to start a page.
bool paintAll(const Printout &printout, QPagedPaintDevice &device, double resolution);

// Writes the PDF whole or not at all; on failure `error` says why.
bool writePdf(const Printout &printout, const QPageLayout &layout, const QString &path,
              QString *error);

// Prints on `printer` as its dialog set it up (a PDF file, a real printer, a
// preview). A failure aborts the job, so that no half of it comes out.
bool print(const Printout &printout, QPrinter &printer);

} // namespace classroom

namespace classroom {

// Draws `text` wrapped into `box` at the largest size from `largest` down to
// `smallest` points at which it fits (at the smallest it may run over the
// foot); the size chosen is returned.
double drawFitted(QPainter &painter, const QRectF &box, const QString &text, int alignment,
                  double largest, double smallest, bool bold = false);

// The height `text` takes wrapped to `width` at `points`.
double wrappedHeight(const QString &text, double width, double points, bool bold = false);

} // namespace classroom
