// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>

#include <vector>

class QScreen;

// Where the parts of the main window's own caption bar go: a gradient from
// black to the caption colour, its icon, its title and the three caption
// buttons. Pure arithmetic: no widget is touched.
//
// All rectangles below use Qt's exclusive-right convention: a rectangle from
// x = a to x = b (QRect(a, top, b - a, height)) covers the pixels a ... b - 1,
// so x() + width() is its end.

// Frame width F, caption button cell B × Bh and caption height H (the last row
// of H is the line between caption and client area), scaled to the screen.
struct CaptionMetrics
{
    int F;
    int B;
    int Bh;
    int H;
};

// Classic values 4, 18, 18, 19 at 96 dpi, scaled by dpi / 96 and rounded.
CaptionMetrics captionMetricsForDpi(qreal logicalDpi);
// The metrics for the logical dpi of `screen` (the primary screen without one).
CaptionMetrics captionMetricsForScreen(const QScreen *screen);

// The colours of the n gradient bands from `start` to `end`: band 0 is already
// one step from `start`, band n - 1 is `end`; halves round to even. n <= 0
// gives no bands.
std::vector<QRgb> fillGradientColors(int n, QRgb start, QRgb end);

struct CaptionGeometry
{
    int G = 0;  // width of the gradient, which starts at x = F
    int n = 0;  // number of bands
    int bw = 0; // width of every band but the last one
    QList<QRect> bands;
    QRect textRect;
    QRect copyRect; // the block copied from the off-screen caption
    QRect iconRect;
    QRect minimizeRect;
    QRect maximizeRect;
    QRect closeRect;
};

// Where everything of the caption goes in a window `windowWidth` pixels wide.
CaptionGeometry captionGeometry(int windowWidth, const CaptionMetrics &m, bool hasIcon);

// The text the caption shows for a window title: at most 254 characters of it,
// without leading blanks.
QString captionTitle(const QString &windowTitle);
