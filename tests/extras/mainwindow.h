// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class Form1;
class QTemporaryDir;

// The program folder the main window of `dir` works in: `<dir>/program`,
// holding an empty Data folder.
QString programFolderIn(const QTemporaryDir &dir);

// A main window on the program folder of `dir`, its single-copy lock also
// inside `dir`; Load() has not run yet.
std::unique_ptr<Form1> makeMainWindow(const QTemporaryDir &dir);
