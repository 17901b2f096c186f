// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/clublink.h"

#include "core/settings.h"
#include "ui/clickablelabel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStringList>

namespace {

const QByteArray shortcutSection = QByteArrayLiteral("[InternetShortcut]");
const QByteArray urlKey = QByteArrayLiteral("URL=");
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
// The file is read back, so it is read with bounds like any other file.
constexpr int shortcutLinesRead = 16;
constexpr qint64 shortcutLineLimit = 4096;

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

// Writes the two lines, replacing any earlier file; false when the folder or
// the file does not take them.
bool writeShortcut(const QString &path, const QString &address)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray contents =
        shortcutSection + lineEnd + urlKey + address.toLocal8Bit() + lineEnd;
    const bool complete = file.write(contents) == contents.size();
    return file.flush() && complete;
}

// The value of the URL key, or an empty string when there is none to read.
QString shortcutAddress(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (int i = 0; i < shortcutLinesRead && !file.atEnd(); ++i) {
        const QByteArray line = file.readLine(shortcutLineLimit).trimmed();
        if (line.startsWith(urlKey))
            return QString::fromLocal8Bit(line.mid(urlKey.size()));
    }
    return {};
}

void openerEnded(const QString &shortcutPath)
{
    QHash<QString, int> &counts = runningOpeners();
    const auto count = counts.find(shortcutPath);
    if (count != counts.end() && --count.value() > 0)
        return;
    counts.remove(shortcutPath);
    QFile::remove(shortcutPath);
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
    QString address;
    if (writeShortcut(path, settings::clubSiteAddress))
        address = shortcutAddress(path);
    // A folder that takes no file must not leave the link dead.
    if (address.isEmpty())
        address = settings::clubSiteAddress;
    startOpener(this, path, address);
}
