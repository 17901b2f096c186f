// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

#include "core/captiongeometry.h"

#include "extras/captionbuttons.h"

#include <QString>

class QAbstractButton;
class QAction;
class QImage;
class QWidget;

// The caption painter: the main window draws its own caption bar and frame
// (where the parts go is worked out in core/captiongeometry.h). Its state, the
// icon, the caption font and the caption button held down, lives in a child of
// the window it serves, which also paints the frame and caption in its own
// paint event.

// The caption metrics for the logical dpi of the window's screen (the primary
// screen without a window).
CaptionMetrics captionMetrics(const QWidget *window = nullptr);

// Makes `window` draw its own caption and frame; every window asking gets a
// painter of its own, and a second call for the same window changes nothing.
// Call it before the window is first shown; the window must have a direct
// child named "client" that holds all its controls and has its final size.
//
// The window menu (a right click on the caption, a click on the icon, Alt+Space)
// lists the window's own actions (QWidget::addAction, with their shortcuts)
// above Свернуть, Развернуть and Закрыть.
void installCaptionPainter(QWidget *window);

// A small button on the caption of `window`, drawn as its window buttons are,
// that triggers `action`: `tip` is its tooltip and accessible name. Such
// buttons stand left to right in the order they are added, just left of the
// window buttons, over the end of the bar; Tab reaches them after the
// window's own controls, and Space or Enter presses them. The window's
// controls keep their places.
QAbstractButton *addCaptionAction(QWidget *window, QAction *action, Glyph glyph,
                                  const QString &tip);

// The off-screen caption of `window` as painted in its active or inactive
// colours: as wide as the window, at least 50 pixels high, at the window's
// device pixel ratio. Needs no screen.
QImage renderCaption(QWidget *window, bool active);
