// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writing data files for the tests, in the form the program reads them.

// The lines in Windows-1251, each followed by `lineEnd`.
QByteArray dataBytes(const QStringList &lines, const QByteArray &lineEnd = "\r\n");

// Writes `bytes` to `path`, creating its folder; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);

// Writes `lines` as the data file `name` of `folder` (made when missing), in
// the form the program reads; false when that fails.
bool writeDataFile(const QString &folder, const QString &name, const QStringList &lines);

// The data folder the build writes beside the program: the real data set.
QString realDataFolder();

// A line of the general-section or medical file: the code in columns 1 to 3,
// blanks in columns 4 and 5, the meaning from column 6.
QString codeLine(const QString &code, const QString &meaning);

// `count` lines that match no code the tests look up.
QStringList fillerLines(int count);
