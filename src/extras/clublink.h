// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

#include <QObject>
#include <QString>

class ClickableLabel;

// The club banner writes an Internet-shortcut file of this name into the
// program folder and hands it to the desktop's URL opener, which starts the
// browser; the file is deleted once every opener started on it has ended.
inline const QString clubShortcutFileName = QStringLiteral("TEMP.URL");

// Replaces the program started as the URL opener; its arguments stay the ones
// the platform's opener takes. An empty string restores the platform's own.
void setUrlOpenerProgram(const QString &program);

// How many openers started on the shortcut file at `shortcutPath` are still
// running; the file is deleted when this returns to 0.
int runningUrlOpeners(const QString &shortcutPath);

// The club banner Image6: a click writes the shortcut file into the program
// folder and starts the URL opener on it.
class ClubLink : public QObject
{
    Q_OBJECT

public:
    ClubLink(ClickableLabel *Image6, const QString &programFolder, QObject *parent = nullptr);

    void Image6Click();

private:
    QString folder;
};
