// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

// Font sizes are designed in points at 96 dpi; fonts are made by pixel size so
// that the texts stay inside the fixed layouts whatever dpi the desktop reports.
int pointsToPixels(double points);

// Times New Roman, or the metric-compatible face fontconfig puts in its place.
QFont timesFont(double points, bool bold = false, bool italic = false);

// The dialog font of 8.25 points that the selectors and the text area use.
QFont dialogFont();

// Sets one colour role of a control's palette.
void setColor(QWidget *control, QPalette::ColorRole role, const QColor &color);
