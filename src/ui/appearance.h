// SPDX-License-Identifier: GPL-3.0-or-later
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

// Times New Roman, or the metric-compatible face fontconfig puts in its place.
QFont timesFont(double points, bool bold = false, bool italic = false);

// The dialog font of 8.25 points that the selectors and the text area use.
QFont dialogFont();

// Runs `prepare` once, when `widget` is first shown (before it is painted):
// for work a hidden control needs only once it is seen.
void whenFirstShown(QWidget *widget, std::function<void()> prepare);

// Sets one colour role of a control's palette.
void setColor(QWidget *control, QPalette::ColorRole role, const QColor &color);

// Starts reading the desktop's fonts (fontconfig's configuration and the list
// of faces, which Qt keeps once for all threads) on a thread of its own, so
// that it goes on while the main window is built instead of before the first
// text can be measured. Call it once the application object exists and keep
// what it returns until the main window is shown: letting it go waits for the
// thread. Only the font database's own functions are called there, which Qt
// documents as thread-safe.
std::jthread warmUpFonts();
