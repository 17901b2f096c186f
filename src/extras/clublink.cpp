// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/clublink.h"

#include "core/settings.h"
#include "core/shortcutfile.h"
#include "ui/clickablelabel.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QStringList>

namespace {

QString &openerProgramOverride()
{
    static QString program;
    return program;
}

// Openers still running, by the shortcut file they were started on.
QHash<QString, int> &runningOpeners()
{
    static QHash<QString, int> counts;
    return counts;
}

// The shortcut file made on each path, so that only that file is deleted.
QHash<QString, ShortcutFile> &madeShortcuts()
{
    static QHash<QString, ShortcutFile> made;
    return made;
}

struct OpenerCommand
{
    QString program;
    QStringList arguments;
};

// Windows opens the shortcut file itself; elsewhere the opener is given the
// address the file holds.
OpenerCommand openerCommand(const QString &shortcutPath, const QString &address)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(address);
    OpenerCommand command{
        QStringLiteral("rundll32.exe"),
        {QStringLiteral("shdocvw.dll,OpenURL"), QDir::toNativeSeparators(shortcutPath)}};
#elif defined(Q_OS_MACOS)
    Q_UNUSED(shortcutPath);
    OpenerCommand command{QStringLiteral("open"), {address}};
#else
    Q_UNUSED(shortcutPath);
    OpenerCommand command{QStringLiteral("xdg-open"), {address}};
#endif
    if (!openerProgramOverride().isEmpty())
        command.program = openerProgramOverride();
    return command;
}

void openerEnded(const QString &shortcutPath)
{
    QHash<QString, int> &counts = runningOpeners();
    const auto count = counts.find(shortcutPath);
    if (count != counts.end() && --count.value() > 0)
        return;
    counts.remove(shortcutPath);
    removeShortcutFile(shortcutPath, madeShortcuts().take(shortcutPath));
}

// Starts the opener without waiting for it; the shortcut file goes once the
// last opener started on it has ended (or failed to start).
void startOpener(QObject *owner, const QString &shortcutPath, const QString &address)
{
    const OpenerCommand command = openerCommand(shortcutPath, address);
    auto *process = new QProcess(owner);
    process->setProgram(command.program);
    process->setArguments(command.arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, shortcutPath] {
        openerEnded(shortcutPath);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, shortcutPath](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         openerEnded(shortcutPath);
                         process->deleteLater();
                     });
    ++runningOpeners()[shortcutPath];
    process->start();
}

} // namespace

void setUrlOpenerProgram(const QString &program)
{
    openerProgramOverride() = program;
}

int runningUrlOpeners(const QString &shortcutPath)
{
    return runningOpeners().value(shortcutPath);
}

ClubLink::ClubLink(ClickableLabel *image6, const QString &programFolder, QObject *parent)
    : QObject(parent), folder(programFolder)
{
    connect(image6, &ClickableLabel::clicked, this, &ClubLink::Image6Click);
}

void ClubLink::Image6Click()
{
    const QString path = QDir(folder).filePath(clubShortcutFileName);
    // The file made for openers still running serves the next one too; it is
    // made afresh when none runs or something else now stands in its place.
    // Where no file can be made the opener still gets the address, which
    // comes from the setting and is never read back from the file.
    ShortcutFile &made = madeShortcuts()[path];
    if (!made.valid() || runningUrlOpeners(path) == 0 || !made.isAt(path))
        made = writeShortcutFile(path, shortcutContents(settings::clubSiteAddress));
    startOpener(this, path, settings::clubSiteAddress);
}
