// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>

// Checking drawn flags against their masters: the palette as the flags'
// README gives it, and for each flag a point well inside one of its fields.
namespace flagsamples {

// Largest difference per channel still taken for the same colour.
inline constexpr int tolerance = 24;

// Every colour of the palette line of assets/flags/README.md.
QList<QColor> palette();

// The point nearest the flag's centre (0..1 across, 0..1 down) around which
// its master is of one palette colour, and that colour.
struct FieldSample
{
    QPointF at;
    QColor colour;
};
FieldSample fieldSample(int flag);

bool sameColour(const QColor &a, const QColor &b);

// Empty when `picture` shows flag `flag` drawn into `rect` (in the
// picture's pixels) with the master's colour at its field sample; else what
// was found.
QString checkFlag(const QImage &picture, const QRectF &rect, int flag);

} // namespace flagsamples
