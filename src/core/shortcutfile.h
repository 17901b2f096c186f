// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The Internet-shortcut file that the club link writes for the URL opener,
// written with care because its folder may be shared: the file is always
// made new (never opened through a link or onto a pipe, never blocking), an
// earlier file is replaced only when it is a plain file, and the file is
// deleted only while it is still the one that was made.

// A shortcut file that was made. It keeps the file open until the last copy
// goes, so that no other file can take its inode number meanwhile and "still
// the same file" stays a sound question.
class ShortcutFile
{
public:
    bool valid() const { return made; }
    // Whether `path`, links not followed, names this very file.
    bool isAt(const QString &path) const;

private:
    friend ShortcutFile writeShortcutFile(const QString &path, const QByteArray &contents);
    std::shared_ptr<const void> descriptor; // the open file, closed with the last copy
    quint64 device = 0;
    quint64 inode = 0;
    bool made = false;
};

// The two lines of the shortcut file for `address`, each ended by CR LF.
QByteArray shortcutContents(const QString &address);

// Makes the file at `path` afresh with `contents`. A regular file already
// there is removed first; anything else in the way (a link, a pipe, a folder)
// is left alone and nothing is written. Invalid when no file was made or it
// could not be written whole.
ShortcutFile writeShortcutFile(const QString &path, const QByteArray &contents);

// Deletes the file at `path` only when it is still the file `made`; true when
// it was deleted.
bool removeShortcutFile(const QString &path, const ShortcutFile &made);
