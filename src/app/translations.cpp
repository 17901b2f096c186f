// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <memory>

namespace {

const QString fileName = QStringLiteral("qtbase_ru");

} // namespace

QtTranslations::QtTranslations(const QString &from) : folder(from) {}

QString QtTranslations::translate(const char *context, const char *sourceText,
                                  const char *disambiguation, int n) const
{
    // Qt asks which way the language is written whenever translations are
    // installed: Russian runs left to right, with no need of the file.
    if (qstrcmp(context, "QGuiApplication") == 0 && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return QStringLiteral("LTR");
    std::call_once(once, [this] {
        // A file that does not load leaves Qt's English texts.
        (void)file.load(fileName, folder);
        read = true;
    });
    return file.translate(context, sourceText, disambiguation, n);
}

QtTranslations *loadQtTranslations(QCoreApplication &application, const QString &folder)
{
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!QFileInfo::exists(from + QLatin1Char('/') + fileName + QStringLiteral(".qm")))
        return nullptr;
    auto translations = std::make_unique<QtTranslations>(from);
    if (!QCoreApplication::installTranslator(translations.get()))
        return nullptr;
    // The application owns it from now on and removes it when it goes.
    translations->setParent(&application);
    return translations.release();
}
