// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/spelling.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// A spelt text drawn as its hoists from the flags' SVG masters, so that it is
// sharp at any size: hoists side by side, each flying downwards (vertical, as
// hoisted), or each a row, one under another (horizontal). A caption gives the
// letter or figure each flag stands for, or its spoken name.

namespace hoistpicture {

enum class Captions { None, Letters, Names };

struct Options
{
    Qt::Orientation orientation = Qt::Vertical;
    Captions captions = Captions::None;
    int height = 0; // of the whole picture in pixels; 0 for defaultScale
};

// Without a height the flags are drawn this many times their catalogue size.
inline constexpr double defaultScale = 2.0;
// The most a picture may be asked for, either way: a bound on memory.
inline constexpr int maxHeight = 8000;

struct PlacedFlag
{
    int flag = -1;
    QRectF rect;
    QString caption;
    QRectF captionRect;
};

struct Layout
{
    QSizeF size;
    QList<PlacedFlag> flags;
    QFont font;   // of the captions
    QString text; // what is spelt, for the picture's title
};

// The face of the captions and of everything printed.
QFont printFont(double pixelSize, bool bold = false);

Layout layOut(const QList<spelling::Hoist> &hoists, const Options &options);

// Draws the layout with its top left at the painter's origin.
void paint(QPainter &painter, const Layout &layout);

// On white, the layout's size rounded up.
QImage image(const Layout &layout);
QByteArray svg(const Layout &layout);

enum class Format { Png, Svg };

// Writes the picture whole or not at all; on failure `error` says why.
bool save(const Layout &layout, Format format, const QString &path, QString *error);

} // namespace hoistpicture
