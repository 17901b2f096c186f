// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "app/form1.h"

#include <QDir>
#include <QTemporaryDir>

// Builds a Form1 over a temporary directory, creating the folders it works in before constructing
// it.
QString programFolderIn(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("program"));
}

std::unique_ptr<Form1> makeMainWindow(const QTemporaryDir &dir)
{
    const QString folder = programFolderIn(dir);
    // mkpath also creates the missing program folder and succeeds when both exist.
    QDir().mkpath(folder + QStringLiteral("/Data"));
    return std::make_unique<Form1>(folder, dir.filePath(QStringLiteral("kryu71.lock")));
}
