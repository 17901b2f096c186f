// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include <functional>
#include <thread>

class QWidget;

// Font sizes are designed in points at 96 dpi; fonts are made by pixel size so
// that the texts stay inside the fixed layouts whatever dpi the desktop reports.
int pointsToPixels(double points);

// The labels' face, and the metric-compatible face that stands in for it
// where it is not installed.
inline const QString timesNewRoman = QStringLiteral("Times New Roman");
inline const QString timesStandIn = QStringLiteral("Liberation Serif");

// The family timesFont() asks for: Times New Roman where it is installed,
// else its stand-in where that is, else Times New Roman for fontconfig to
// substitute.
const QString &timesFamily();

// Times New Roman, or the metric-compatible face in its place.
QFont timesFont(double points, bool bold = false, bool italic = false);

// `font` asking for the face it loads by that face's own name. A desktop font
// may be named by an alias ("Sans Serif") or by a face that is not installed;
// such a name is looked up among fontconfig's substitutes again for every
// script a text holds (Latin, Cyrillic...), while a face's own name is found
// at once. What is drawn does not change.
QFont withLoadedFamily(QFont font);

// The dialog font of 8.25 points that the selectors and the text area use:
// the desktop's general font, by the name of the face it loads.
QFont dialogFont();

// Runs `prepare` once, when `widget` is first shown (before it is painted):
// for work a hidden control needs only once it is seen.
void whenFirstShown(QWidget *widget, std::function<void()> prepare);

// Sets one colour role of a control's palette.
void setColor(QWidget *control, QPalette::ColorRole role, const QColor &color);

// Starts reading fontconfig's configuration and its cache of faces on a
// thread of its own. Call it first thing in the program, before the
// application object exists: it needs nothing of Qt, and the reading (the
// larger part of a first font's cost) then goes on while the application
// connects to the display. Hand what it returns to warmUpFonts(). On
// platforms whose fonts do not come from fontconfig it starts nothing.
std::jthread readFontconfig();

// Starts reading the desktop's fonts into Qt (the list of faces, which Qt
// keeps once for all threads) on a thread of its own, so that it goes on while
// the main window is built instead of before the first text can be measured.
// The thread first waits for `fontconfigRead`, so that fontconfig's
// configuration is never read twice. Call it once the application object
// exists and keep what it returns until the main window is shown: letting it
// go waits for the thread. Only fontconfig's initialisation and the font
// database's own functions are called there: fontconfig is thread-safe since
// 2.10.91, and Qt documents every function of QFontDatabase as thread-safe.
std::jthread warmUpFonts(std::jthread fontconfigRead = {});
