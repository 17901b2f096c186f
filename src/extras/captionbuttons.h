// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

class QPainter;
class QPalette;
class QRect;

// The three buttons of the painted caption bar, drawn the classic way: a raised
// or sunken button face with a glyph, greyed when the button is switched off.
enum class Glyph { Minimize, Maximize, Close };

void drawCaptionButton(QPainter &painter, const QRect &rect, Glyph glyph, bool enabled, bool sunken,
                       const QPalette &palette);
