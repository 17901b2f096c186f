// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/clublink.h"

#include "core/settings.h"
#include "core/shortcutfile.h"
#include "ui/clickablelabel.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QStringList>

#include <utility>

namespace {

struct OpenerCommand
{
    QString program;
    QStringList arguments;
};

// Windows opens the shortcut file itself; elsewhere the opener is given the
// address the file holds.
OpenerCommand openerCommand(const QString &shortcutPath, const QString &address,
                            const QString &programOverride)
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
    if (!programOverride.isEmpty())
        command.program = programOverride;
    return command;
}

} // namespace

ClubLink::ClubLink(ClickableLabel *image6, const QString &programFolder, QObject *parent)
    : QObject(parent), folder(programFolder)
{
    connect(image6, &ClickableLabel::clicked, this, &ClubLink::Image6Click);
}

ClubLink::~ClubLink()
{
    // The openers are children of the link, stopped once it is gone and no
    // longer connected to it; the file they were started on goes now.
    if (running > 0)
        removeShortcutFile(shortcutPath(), made);
}

QString ClubLink::shortcutPath() const
{
    return QDir(folder).filePath(clubShortcutFileName);
}

void ClubLink::Image6Click()
{
    const QString path = shortcutPath();
    // The file made for openers still running serves the next one too; it is
    // made afresh when none runs or something else now stands in its place.
    // Where no file can be made the opener still gets the address, which
    // comes from the setting and is never read back from the file.
    if (!made.valid() || running == 0 || !made.isAt(path))
        made = writeShortcutFile(path, shortcutContents(settings::clubSiteAddress));
    startOpener();
}

// Starts the opener without waiting for it; the shortcut file goes once the
// last opener started on it has ended (or failed to start).
void ClubLink::startOpener()
{
    const OpenerCommand command =
        openerCommand(shortcutPath(), settings::clubSiteAddress, openerProgram);
    auto *process = new QProcess(this);
    process->setProgram(command.program);
    process->setArguments(command.arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [this, process] {
        openerEnded();
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        openerEnded();
        process->deleteLater();
    });
    ++running;
    process->start();
}

void ClubLink::openerEnded()
{
    if (running > 0 && --running > 0)
        return;
    removeShortcutFile(shortcutPath(), std::exchange(made, ShortcutFile()));
}
