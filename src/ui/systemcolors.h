// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QColor>

class QImage;
class QRect;

// Indexes of the desktop's system colours, as the classic desktops number them.
enum SystemColorIndex {
    colorActiveCaption = 2,
    colorInactiveCaption = 3,
    colorHighlight = 13,
    colorInactiveCaptionText = 19,
};

// The desktop's own value of a system colour where the platform has one, the
// classic value otherwise. An unknown index gives black.
QColor systemColor(int index);
// The value a classic desktop gives the colour, whatever this desktop has.
QColor classicSystemColor(int index);

// The contrast that text needs against its background to be read easily
// (WCAG 2, normal text).
inline constexpr double minimumTextContrast = 4.5;

// WCAG 2 relative luminance, 0 for black to 1 for white.
double relativeLuminance(const QColor &color);
// WCAG 2 contrast ratio of two colours, 1 to 21, in either order.
double contrastRatio(const QColor &a, const QColor &b);
// The lowest contrast of `ink` against the pixels of `area` (in the image's
// own pixels) of `background`; 21 for an area outside the image.
double lowestContrast(const QColor &ink, const QImage &background, const QRect &area);

// The colour for a text that is drawn in the highlight colour: the desktop's
// highlight where it stands out enough from the background, otherwise the
// classic highlight, navy.
QColor highlightTextColor(const QColor &background);
QColor highlightTextColor(const QImage &background, const QRect &area);
// The same against `desktopHighlight`, the desktop's highlight read before
// (for a thread other than the application's).
QColor highlightTextColor(const QColor &desktopHighlight, const QImage &background,
                          const QRect &area);
