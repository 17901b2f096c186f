// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

class QPainter;
class QPalette;
class QRect;

// The buttons of the painted caption bar, drawn the classic way: a raised or
// sunken button face with a glyph, greyed when the button is switched off. The
// three window buttons, and the caption's own buttons for the finder (a
// magnifying glass) and the trainer (a flag on its staff).
enum class Glyph { Minimize, Maximize, Close, Find, Train };

void drawCaptionButton(QPainter &painter, const QRect &rect, Glyph glyph, bool enabled, bool sunken,
                       const QPalette &palette);
