// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Data folders for the trainer's tests. Lines are ASCII, which Windows-1251
// holds as it is, each ended by CR LF.
bool writeDataFile(const QString &folder, const QString &name, const QStringList &lines);

// A subsection line: the code in columns 1-3, the meaning from column 6.
QString signalLine(const QString &code, const QString &meaning);

// The folder of the real data set beside the built program.
QString realDataFolder();
