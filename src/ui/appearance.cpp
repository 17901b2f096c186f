// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/appearance.h"

#include <QFontDatabase>
#include <QWidget>

#include <cmath>

int pointsToPixels(double points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

QFont timesFont(double points, bool bold, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont dialogFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pointsToPixels(8.25));
    return font;
}

std::jthread warmUpFonts()
{
    return std::jthread([] { QFontDatabase::families(); });
}

void setColor(QWidget *control, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(role, color);
    control->setPalette(palette);
}
