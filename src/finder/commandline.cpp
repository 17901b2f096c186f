// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/commandline.h"

#include "finder/finder.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace finder {

namespace {

const QString findOption = QStringLiteral("--find");
const QString findPrefix = QStringLiteral("--find=");

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

QString usage()
{
    return QStringLiteral(
        "Использование:\n"
        "  kryu71                 открыть окно программы\n"
        "  kryu71 --find ТЕКСТ    найти сигнал по коду или по словам значения\n"
        "  kryu71 --help          показать эту справку\n"
        "\n"
        "ТЕКСТ — код сигнала латинскими буквами и цифрами (CD3, MQE 32), в том числе\n"
        "набранный в русской раскладке, или слова значения (буксир, лоцман).\n"
        "Для кода выводятся код, флаги подъёма через « / » и значение; для слов —\n"
        "по строке на каждый найденный сигнал: код, два пробела, значение.\n"
        "\n"
        "Код завершения: 0 — найдено, 1 — ничего не найдено, 2 — ошибка в вызове.\n");
}

int usageError(QTextStream &err, const QString &problem)
{
    err << problem << '\n' << usage();
    err.flush();
    return exitUsage;
}

} // namespace

bool wantsCommandLine(int argc, char **argv)
{
    if (argc < 2 || !argv[1])
        return false;
    const char *first = argv[1];
    return std::strcmp(first, "--find") == 0 || std::strncmp(first, "--find=", 7) == 0 ||
           std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0;
}

int runFind(const QStringList &arguments, const QString &dataFolder, QTextStream &out,
            QTextStream &err)
{
    QString text;
    bool haveFind = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (isHelp(argument)) {
            out << usage();
            out.flush();
            return exitFound;
        }
        if (argument == findOption) {
            // Everything after the option is the text, even what looks like
            // an option: a code or words never need one.
            haveFind = true;
            text = arguments.mid(i + 1).join(QLatin1Char(' '));
            break;
        }
        if (argument.startsWith(findPrefix)) {
            haveFind = true;
            QStringList words{argument.mid(findPrefix.size())};
            words.append(arguments.mid(i + 1));
            text = words.join(QLatin1Char(' '));
            break;
        }
        return usageError(err, QStringLiteral("Неизвестный параметр: %1").arg(argument));
    }
    if (!haveFind)
        return usageError(err, QStringLiteral("Не указан параметр --find."));
    if (text.trimmed().isEmpty())
        return usageError(err, QStringLiteral("После --find не указан текст для поиска."));

    const Finder finder(dataFolder);
    if (!finder.unreadableFiles().isEmpty())
        err << unreadableNote(finder.unreadableFiles()) << '\n';
    const FindOutcome outcome = finder.find(text);
    if (outcome.query.capped)
        err << cappedNote() << '\n';

    switch (outcome.query.kind) {
    case Query::Kind::Code:
        out << outcome.resolution.code << '\n'
            << hoistTexts(outcome.resolution.hoist).join(QStringLiteral(" / ")) << '\n'
            << outcome.resolution.text << '\n';
        break;
    case Query::Kind::Words:
        for (const SearchResult &result : outcome.results)
            out << result.entry->code << "  " << result.entry->meaning << '\n';
        if (outcome.results.isEmpty())
            out << QStringLiteral("Ничего не найдено.") << '\n';
        break;
    case Query::Kind::Empty:
        err.flush();
        return usageError(err, QStringLiteral("В тексте для поиска нет ни букв, ни цифр."));
    }
    out.flush();
    err.flush();
    return outcome.found() ? exitFound : exitNothing;
}

int runCommandLine(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runFind(arguments, QCoreApplication::applicationDirPath() + QStringLiteral("/Data"), out,
                   err);
}

} // namespace finder
