// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/systemcolors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QColor classicSystemColor(int index)
{
    switch (index) {
    case colorActiveCaption:
        return QColor(10, 36, 106);
    case colorInactiveCaption:
        return QColor(128, 128, 128);
    case colorHighlight:
        return QColor(0, 0, 128);
    case colorInactiveCaptionText:
        return QColor(212, 208, 200);
    default:
        return QColor(0, 0, 0);
    }
}

QColor systemColor(int index)
{
#ifdef Q_OS_WIN
    const DWORD rgb = GetSysColor(index);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
#else
    // Of these roles the desktops reachable through Qt publish only the
    // selection colour; the caption colours are the classic ones.
    if (index == colorHighlight && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return classicSystemColor(index);
#endif
}

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double contrastOfLuminances(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

double relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    return contrastOfLuminances(relativeLuminance(a), relativeLuminance(b));
}

double lowestContrast(const QColor &ink, const QImage &background, const QRect &area)
{
    const QRect inside = area.intersected(background.rect());
    const double inkLuminance = relativeLuminance(ink);
    double lowest = 21.0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            lowest = std::min(
                lowest,
                contrastOfLuminances(inkLuminance, relativeLuminance(background.pixelColor(x, y))));
    }
    return lowest;
}

QColor highlightTextColor(const QColor &background)
{
    const QColor desktop = systemColor(colorHighlight);
    if (contrastRatio(desktop, background) >= minimumTextContrast)
        return desktop;
    return classicSystemColor(colorHighlight);
}

QColor highlightTextColor(const QImage &background, const QRect &area)
{
    const QColor desktop = systemColor(colorHighlight);
    if (lowestContrast(desktop, background, area) >= minimumTextContrast)
        return desktop;
    return classicSystemColor(colorHighlight);
}
