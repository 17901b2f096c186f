// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include <QString>
#include <QTranslator>

#include <atomic>
#include <mutex>

class QCoreApplication;

// Qt's own Russian translations (the standard buttons of message boxes, the
// text area's context menu), read from their file the first time Qt asks for
// one of its texts, which is when a standard dialog or menu is first built:
// start-up neither reads nor maps the file. Safe to ask from any thread.
class QtTranslations : public QTranslator
{
public:
    explicit QtTranslations(const QString &folder);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

    // Whether the file has been read yet.
    bool loaded() const { return read.load(); }

private:
    QString folder;
    mutable std::once_flag once;
    mutable std::atomic_bool read = false;
    mutable QTranslator file;
};

// Installs Qt's Russian translations from `folder`, Qt's translations folder
// unless another is given, whatever language the desktop speaks; the
// application owns them. Without their file the program runs all the same,
// with Qt's English texts: null then.
QtTranslations *loadQtTranslations(QCoreApplication &application,
                                   const QString &folder = QString());
