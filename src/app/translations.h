// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include <QString>

class QCoreApplication;

// Loads Qt's own Russian translations (the standard buttons of message boxes,
// the text area's context menu) from `folder`, Qt's translations folder unless
// another is given, whatever language the desktop speaks. Without them the
// program runs all the same, with Qt's English texts; false then.
bool loadQtTranslations(QCoreApplication &application, const QString &folder = QString());
