// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/systemcolors.h"

#include <QGuiApplication>
#include <QPalette>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QColor classicColor(int index)
{
    switch (index) {
    case colorActiveCaption:
        return QColor(10, 36, 106);
    case colorInactiveCaption:
        return QColor(128, 128, 128);
    case colorHighlight:
        return QColor(10, 36, 106);
    case colorInactiveCaptionText:
        return QColor(212, 208, 200);
    default:
        return QColor(0, 0, 0);
    }
}

} // namespace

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
    return classicColor(index);
#endif
}
