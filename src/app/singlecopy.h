// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock that marks a running copy of the program on this desktop.
QString defaultSingleCopyLockPath();

// Takes the single-copy lock at `path`. Returns the held lock, or null while
// another live copy holds it. A lock left behind by a copy that has died is
// taken over.
std::unique_ptr<QLockFile> takeSingleCopyLock(const QString &path);
