// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

#include "core/shortcutfile.h"

#include <QObject>
#include <QString>

class ClickableLabel;

// The club banner writes an Internet-shortcut file of this name into the
// program folder and hands it to the desktop's URL opener, which starts the
// browser; the file is deleted once every opener started on it has ended.
inline const QString clubShortcutFileName = QStringLiteral("TEMP.URL");

// The club banner Image6: a click writes the shortcut file into the program
// folder and starts the URL opener on it.
class ClubLink : public QObject
{
    Q_OBJECT

public:
    ClubLink(ClickableLabel *Image6, const QString &programFolder, QObject *parent = nullptr);
    // Openers still running are stopped and the shortcut file made for them
    // goes with the link.
    ~ClubLink() override;

    void Image6Click();

    // Replaces the program started as the URL opener; its arguments stay the
    // ones the platform's opener takes. An empty string restores the
    // platform's own.
    void setUrlOpenerProgram(const QString &program) { openerProgram = program; }

    // How many openers started on the shortcut file are still running; the
    // file is deleted when this returns to 0.
    int runningUrlOpeners() const { return running; }

    QString shortcutPath() const;

private:
    void startOpener();
    void openerEnded();

    QString folder;
    QString openerProgram;
    int running = 0;
    ShortcutFile made; // the file made for the running openers, so only that one is deleted
};
