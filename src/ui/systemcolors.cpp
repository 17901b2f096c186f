// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/systemcolors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <array>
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

// The linear value of every 8-bit channel, worked out once: a grabbed picture
// is measured pixel by pixel.
const std::array<double, 256> &linearChannels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int c = 0; c < 256; ++c)
            values[std::size_t(c)] = linear(c / 255.0);
        return values;
    }();
    return table;
}

double luminanceOf(QRgb rgb)
{
    const std::array<double, 256> &lin = linearChannels();
    return 0.2126 * lin[std::size_t(qRed(rgb))] + 0.7152 * lin[std::size_t(qGreen(rgb))] +
           0.0722 * lin[std::size_t(qBlue(rgb))];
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
    // The lowest contrast is against the background luminance nearest the
    // ink's, so only the nearest one on each side is looked for.
    double below = -1.0;
    double above = 2.0;
    // The 32-bit formats are read a line at a time; pixel() gives the same
    // values, one call each.
    const bool direct = background.format() == QImage::Format_RGB32 ||
                        background.format() == QImage::Format_ARGB32 ||
                        background.format() == QImage::Format_ARGB32_Premultiplied;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(background.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double l = luminanceOf(direct ? line[x] : background.pixel(x, y));
            if (l <= inkLuminance)
                below = std::max(below, l);
            else
                above = std::min(above, l);
        }
    }
    double lowest = 21.0;
    if (below >= 0.0)
        lowest = std::min(lowest, contrastOfLuminances(inkLuminance, below));
    if (above <= 1.0)
        lowest = std::min(lowest, contrastOfLuminances(inkLuminance, above));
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
    return highlightTextColor(systemColor(colorHighlight), background, area);
}

QColor highlightTextColor(const QColor &desktopHighlight, const QImage &background,
                          const QRect &area)
{
    if (lowestContrast(desktopHighlight, background, area) >= minimumTextContrast)
        return desktopHighlight;
    return classicSystemColor(colorHighlight);
}
