// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QRect>
#include <QString>

// Positions and sizes of the main window's controls are kept in twips (1/1440
// inch) as the window was designed; at 96 dpi 15 twips make one pixel.
inline constexpr int twipsPerPixel = 15;

struct TwipRect
{
    int left;
    int top;
    int width;
    int height;
};

QRect twipsToPixels(const TwipRect &twips);

// The design rectangle of a control of the main window by its name ("Combo1",
// "Label19", ...), or of the about window when `aboutWindow` is set.
// Returns an all-zero rectangle for an unknown name.
TwipRect controlTwips(const QString &name, bool aboutWindow = false);

// Client area of the main window and of the about window, in pixels.
inline constexpr int form1ClientWidth = 10920 / twipsPerPixel;
inline constexpr int form1ClientHeight = 7860 / twipsPerPixel;
inline constexpr int sprClientWidth = 4680 / twipsPerPixel;
inline constexpr int sprClientHeight = 3090 / twipsPerPixel;
