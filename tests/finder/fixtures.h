// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A small data folder for the finder's tests, written as the program reads
// its files (through support/datafixture.h).

// The single-letter file, the general and medical files and the tables used
// by the finder's tests; false when a file cannot be written.
bool writeFinderFixture(const QString &folder);

// The meaning of the single letter Z and of some signals in the fixture.
extern const QString zuluMeaning;
extern const QString ccMeaning;
extern const QString cdMeaning;
extern const QString mqeMeaning;
