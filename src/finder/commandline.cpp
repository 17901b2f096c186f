// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/commandline.h"

#include "finder/finder.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

namespace finder {

namespace {

// One name both declares the option and fetches its value, so the two cannot drift apart.
const QString findName = QStringLiteral("find");

// What a decoder puts for bytes that are not UTF-8.
constexpr QChar replacement = QChar::ReplacementCharacter;

// Returns the usage status so that a caller can report and leave in one statement. The flush puts
// the message out before the caller writes anything further.
int problem(QTextStream &err, const QString &text)
{
    err << text << '\n';
    err.flush();
    return exitUsage;
}

} // namespace

// The last argument names the value and thereby makes the option take one; without it the parser
// would treat --find as a plain switch.
QCommandLineOption findOption()
{
    return QCommandLineOption(
        findName,
        QStringLiteral("найти сигнал по коду или по словам значения и вывести найденное.\n"
                       "ТЕКСТ — код латинскими буквами и цифрами (CD3, MQE 32), в том числе\n"
                       "набранный в русской раскладке, или слова значения (буксир, лоцман).\n"
                       "Для кода выводятся код, флаги подъёма через « / » и значение; для\n"
                       "слов — по строке на каждый сигнал: код, два пробела, значение.\n"
                       "Слова после ТЕКСТА входят в него: --find cd 3."),
        QStringLiteral("ТЕКСТ"));
}

int runFindCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                   QTextStream &err)
{
    // An unquoted text reaches the program as several arguments, of which the option takes only
    // the first. For "--find cd 3" the value is "cd" and the positional argument "3", and joining
    // them restores "cd 3".
    QStringList words{parser.value(findName)};
    words.append(parser.positionalArguments());
    return runFind(words.join(QLatin1Char(' ')), dataFolder, out, err);
}

int runFind(const QString &text, const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    // Checked before the Finder is built, so a blank text costs no reading of the data files.
    if (text.trimmed().isEmpty())
        return problem(err, QStringLiteral("После --find не указан текст для поиска."));
    QString searched = text;
    if (searched.contains(replacement)) {
        // The bytes that were not UTF-8 separate words; the rest is searched.
        searched.replace(replacement, QLatin1Char(' '));
        err << QStringLiteral("В тексте для поиска есть байты не в кодировке UTF-8; они пропущены.")
            << '\n';
    }

    // Building the Finder reads the data folder, so the files that failed are known from here on.
    // Their note goes to the error stream and the search continues with the rest.
    const Finder finder(dataFolder);
    if (!finder.unreadableFiles().isEmpty())
        err << unreadableNote(finder.unreadableFiles()) << '\n';
    const FindOutcome outcome = finder.find(searched);
    if (outcome.query.capped)
        err << cappedNote(outcome.query) << '\n';

    // The kind is the one find() settled on, which may differ from how the text looks: a Latin
    // word such as "MAYDAY" can arrive here as Words and is then printed as a list of results.
    switch (outcome.query.kind) {
    case Query::Kind::Code: {
        // Each reading of the text, a blank line between two.
        QList<Resolution> readings{outcome.resolution};
        // The main reading comes first and the look-alike readings follow. Each prints its three
        // lines whether found or not, since the text then holds the not-found message.
        readings.append(outcome.also);
        for (qsizetype i = 0; i < readings.size(); ++i) {
            if (i > 0)
                out << '\n';
            out << readings[i].code << '\n'
                << hoistTexts(readings[i].hoist).join(QStringLiteral(" / ")) << '\n'
                << readings[i].text << '\n';
        }
        break;
    }
    case Query::Kind::Words:
        for (const SearchResult &result : outcome.results)
            out << result.entry->code << "  " << result.entry->meaning << '\n';
        // An empty result is an answer and goes to standard output; only the exit status tells a
        // script that nothing was found.
        if (outcome.results.isEmpty())
            out << QStringLiteral("Ничего не найдено.") << '\n';
        break;
    case Query::Kind::Empty:
        // A text cut before its first letter was not searched: nothing found.
        if (outcome.query.capped) {
            // Ends with the status for nothing found and not the usage one, because the note on
            // the cut text has already explained the outcome.
            out << QStringLiteral("Ничего не найдено.") << '\n';
            out.flush();
            err.flush();
            return exitNothing;
        }
        // The output is flushed before the problem is written, which keeps the two streams in
        // order when they share a terminal.
        out.flush();
        return problem(err, QStringLiteral("В тексте для поиска нет ни букв, ни цифр."));
    }
    out.flush();
    err.flush();
    // For a code the status follows the main reading alone; a further reading that is found does
    // not change it.
    return outcome.found() ? exitFound : exitNothing;
}

} // namespace finder
