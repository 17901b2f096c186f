// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/commands.h"

#include "classroom/flagchart.h"
#include "classroom/flashcards.h"
#include "classroom/signallist.h"
#include "training/cards.h"
#include "ui/hoistpicture.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace classroom {

namespace {

// Turns the teacher's command-line options into pictures and PDF files. Each command is a pair of
// functions: one describes its options for the parser, the other reads the parsed values, checks
// them and only then draws or writes. Arguments that cannot be used end in problem(), which writes
// to `err` and gives exitUsage; the outcome of a save passes through written(), which shares that
// code. The option names are shared constants, so a description and its lookup cannot drift apart.
// The run functions expect a parser that has already processed the arguments with the matching
// options added.
const QString hoistName = QStringLiteral("hoist");
const QString pngName = QStringLiteral("png");
const QString svgName = QStringLiteral("svg");
const QString heightName = QStringLiteral("height");
const QString horizontalName = QStringLiteral("horizontal");
const QString captionsName = QStringLiteral("captions");
const QString chartName = QStringLiteral("chart");
const QString pageName = QStringLiteral("page");
const QString cardsName = QStringLiteral("cards");
const QString perPageName = QStringLiteral("per-page");
// Spelled like namesWord below but used differently: this is an option's name, that is a value
// given to an option. In `--list list` the first word is this one, the second is namesWord.
const QString listName = QStringLiteral("list");
// The value of --cards or --list that asks for the names instead.
const QString namesWord = QStringLiteral("list");

// Returns the exit code so that a caller can report and leave in one statement.
int problem(QTextStream &err, const QString &text)
{
    err << text << '\n';
    err.flush();
    return exitUsage;
}

// The one file a PDF command writes, after the option's own value.
bool takeFile(const QCommandLineParser &parser, const QString &option, QString *path,
              QTextStream &err)
{
    // These are the words left once each option has taken its own value: in `--cards KEY a.pdf`
    // the option takes KEY, and a.pdf stays here as the single word.
    const QStringList words = parser.positionalArguments();
    if (words.size() == 1) {
        *path = words.first();
        return true;
    }
    // The first word would have been the file, so only the others are called superfluous: for
    // `a.pdf b c` the message names "b c". `path` is left untouched on both failures.
    problem(
        err,
        words.isEmpty()
            ? QStringLiteral("После --%1 не указан файл PDF.").arg(option)
            : QStringLiteral("После --%1 лишние слова: %2").arg(option, words.mid(1).join(u' ')));
    return false;
}

// `error` is used only when `ok` is false. A file that cannot be written therefore ends with the
// same exit code as bad arguments.
int written(bool ok, const QString &error, QTextStream &err)
{
    if (ok)
        return exitDone;
    return problem(err, error);
}

} // namespace

QList<QCommandLineOption> hoistOptions()
{
    // Chained arg() calls fill the lowest marker still open, so the text length has to come first
    // and the flags per hoist second. The limits come from the constants themselves, and the help
    // follows when they change.
    return {
        QCommandLineOption(hoistName,
                           QStringLiteral("нарисовать ТЕКСТ (латинские буквы и цифры, до %1 "
                                          "знаков) флагами:\nподъёмы до %2 флагов с "
                                          "заменяющими, слово — с нового подъёма.")
                               .arg(spelling::maxTextLength)
                               .arg(spelling::maxFlagsPerHoist),
                           QStringLiteral("ТЕКСТ")),
        QCommandLineOption(pngName, QStringLiteral("записать рисунок подъёмов в PNG."),
                           QStringLiteral("ФАЙЛ")),
        QCommandLineOption(svgName, QStringLiteral("записать рисунок подъёмов в SVG."),
                           QStringLiteral("ФАЙЛ")),
        QCommandLineOption(
            heightName,
            QStringLiteral("высота рисунка в пикселях (1–%1).").arg(hoistpicture::maxHeight),
            QStringLiteral("ПИКСЕЛИ")),
        QCommandLineOption(horizontalName,
                           QStringLiteral("флаги подъёма в строку, подъёмы один под другим.")),
        QCommandLineOption(captionsName,
                           QStringLiteral("подписи у флагов: letters — буквы и цифры, names — "
                                          "названия."),
                           QStringLiteral("ПОДПИСИ")),
    };
}

// Every argument is checked before save() is reached, so a refused command writes no picture. The
// data folder and the output stream stay unnamed because nothing here needs them.
int runHoistCommand(const QCommandLineParser &parser, const QString &, QTextStream &,
                    QTextStream &err)
{
    // Without quotes `--hoist AB CD` gives the option AB and leaves CD over; going on would draw
    // half the text.
    if (!parser.positionalArguments().isEmpty())
        return problem(err, QStringLiteral("Лишние слова после --hoist: %1. Текст из нескольких "
                                           "слов берите в кавычки.")
                                .arg(parser.positionalArguments().join(u' ')));
    const bool png = parser.isSet(pngName);
    const bool svg = parser.isSet(svgName);
    // Equal values mean neither option or both. Past this test exactly one is set, and the choices
    // below can rest on `png` alone.
    if (png == svg)
        return problem(err, QStringLiteral("Для --hoist укажите один файл: --png ФАЙЛ или --svg "
                                           "ФАЙЛ."));
    // Starts from the defaults of Options; an option that is not given leaves its field as it is.
    hoistpicture::Options options;
    if (parser.isSet(heightName)) {
        bool number = false;
        options.height = parser.value(heightName).toInt(&number);
        // toInt() clears `number` for "12px", for an empty value and for one too large for an int.
        // The range then turns away 0 and negative heights.
        if (!number || options.height < 1 || options.height > hoistpicture::maxHeight)
            return problem(err, QStringLiteral("Высота должна быть числом от 1 до %1: %2")
                                    .arg(hoistpicture::maxHeight)
                                    .arg(parser.value(heightName)));
    }
    if (parser.isSet(horizontalName))
        options.orientation = Qt::Horizontal;
    if (parser.isSet(captionsName)) {
        const QString captions = parser.value(captionsName);
        // The comparison minds case: "Letters" is refused.
        if (captions == QLatin1String("letters"))
            options.captions = hoistpicture::Captions::Letters;
        else if (captions == QLatin1String("names"))
            options.captions = hoistpicture::Captions::Names;
        else
            return problem(err,
                           QStringLiteral("Подписи бывают letters или names: %1").arg(captions));
    }
    const spelling::Spelling spelt = spelling::spell(parser.value(hoistName));
    // The hoists are laid out only from a spelling that is ok; otherwise its problem becomes the
    // message.
    if (!spelt.ok())
        return problem(err, spelling::problemText(spelt));
    QString error;
    // The format and the option that names the file both hang on `png`, so an SVG cannot end up
    // under the name given for a PNG.
    const bool ok = hoistpicture::save(hoistpicture::layOut(spelt.hoists, options),
                                       png ? hoistpicture::Format::Png : hoistpicture::Format::Svg,
                                       parser.value(png ? pngName : svgName), &error);
    return written(ok, error, err);
}

QList<QCommandLineOption> chartOptions()
{
    // The page sizes are written out by hand here and again in runChartCommand()'s refusal. A
    // change in what pageSizeNamed() accepts has to be carried to both.
    return {
        QCommandLineOption(chartName,
                           QStringLiteral("записать в PDF таблицу всех флагов Свода на одном "
                                          "листе:\nбуква или цифра, название, значение "
                                          "однобуквенного сигнала."),
                           QStringLiteral("ФАЙЛ.pdf")),
        QCommandLineOption(pageName, QStringLiteral("размер листа: a4 (обычно), a3 или letter."),
                           QStringLiteral("РАЗМЕР")),
    };
}

int runChartCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &,
                    QTextStream &err)
{
    if (!parser.positionalArguments().isEmpty())
        return problem(err, QStringLiteral("Лишние слова после --chart: %1")
                                .arg(parser.positionalArguments().join(u' ')));
    // Starts true because pageSizeNamed() is asked only when --page is given; without it A4 stands
    // and the test below has to pass.
    bool known = true;
    const QPageSize::PageSizeId size =
        parser.isSet(pageName) ? pageSizeNamed(parser.value(pageName), &known) : QPageSize::A4;
    if (!known)
        return problem(err, QStringLiteral("Размер листа бывает a4, a3 или letter: %1")
                                .arg(parser.value(pageName)));
    QString error;
    // The chart reads its meanings while it is being constructed, and the temporary lives until
    // writePdf() has returned.
    const bool ok =
        writePdf(FlagChart(dataFolder), pageLayout(size), parser.value(chartName), &error);
    return written(ok, error, err);
}

QList<QCommandLineOption> cardsOptions()
{
    // The counts are gathered from the grids themselves, so the help names a new grid without a
    // change here.
    QStringList counts;
    for (const FlashCards::Grid &g : FlashCards::grids)
        counts.append(QString::number(g.perPage));
    // Only the exercise is the value of --cards. The file shown beside it in the help is a
    // separate word that the parser does not demand; takeFile() does.
    return {
        QCommandLineOption(cardsName,
                           QStringLiteral("записать в PDF карточки упражнения тренажёра для "
                                          "двусторонней печати;\n--cards list выводит названия "
                                          "упражнений."),
                           QStringLiteral("УПРАЖНЕНИЕ ФАЙЛ.pdf")),
        QCommandLineOption(perPageName,
                           QStringLiteral("карточек на листе: %1 (обычно %2).")
                               .arg(counts.join(QStringLiteral(", ")))
                               .arg(FlashCards::defaultPerPage),
                           QStringLiteral("ЧИСЛО")),
    };
}

int runCardsCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                    QTextStream &err)
{
    const QString wanted = parser.value(cardsName);
    const QList<training::Exercise> exercises = training::buildExercises(dataFolder);
    // Only a bare `--cards list` asks for the names. With a file after it, "list" is looked up as
    // an exercise key like any other word.
    if (wanted == namesWord && parser.positionalArguments().isEmpty()) {
        for (const training::Exercise &e : exercises)
            out << e.key << "  " << e.title << '\n';
        out.flush();
        return exitDone;
    }
    int perPage = FlashCards::defaultPerPage;
    if (parser.isSet(perPageName)) {
        bool number = false;
        perPage = parser.value(perPageName).toInt(&number);
        // A count without a grid has to be refused here: the FlashCards constructor would quietly
        // replace it with the default.
        if (!number || !FlashCards::validPerPage(perPage))
            return problem(err, QStringLiteral("Такого числа карточек на листе нет: %1")
                                    .arg(parser.value(perPageName)));
    }
    QString path;
    // takeFile() has already told the problem, so only the code is returned. As it runs before the
    // lookup, a missing file is reported ahead of an unknown exercise.
    if (!takeFile(parser, cardsName, &path, err))
        return exitUsage;
    for (const training::Exercise &e : exercises) {
        if (e.key != wanted)
            continue;
        // sheetCount() never goes below one, so without this test an exercise with no cards would
        // still go on to writePdf().
        if (e.deck.isEmpty()) {
            // Not sent through problem(), which would return exitUsage where exitUnknown is due.
            err << QStringLiteral("В упражнении %1 нет карточек: его файл не прочитан.").arg(wanted)
                << '\n';
            err.flush();
            return exitUnknown;
        }
        QString error;
        const bool ok = writePdf(FlashCards(e, perPage), pageLayout(QPageSize::A4), path, &error);
        return written(ok, error, err);
    }
    // Reached only when no key matched, since a match returns from inside the loop either way.
    err << QStringLiteral("Нет такого упражнения: %1. Названия упражнений выводит --cards list.")
               .arg(wanted)
        << '\n';
    err.flush();
    return exitUnknown;
}

QList<QCommandLineOption> listOptions()
{
    return {QCommandLineOption(
        listName,
        QStringLiteral("записать в PDF список сигналов подраздела или таблицы дополнений:\n"
                       "код, флаги, значение; --list list выводит их названия."),
        QStringLiteral("ПОДРАЗДЕЛ ФАЙЛ.pdf"))};
}

int runListCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                   QTextStream &err)
{
    const QString wanted = parser.value(listName);
    // As with --cards, a file after the word makes it a subsection name to look up. The names are
    // listed without the data folder.
    if (wanted == namesWord && parser.positionalArguments().isEmpty()) {
        for (const QString &line : SignalList::subsectionNames())
            out << line << '\n';
        out.flush();
        return exitDone;
    }
    QString path;
    if (!takeFile(parser, listName, &path, err))
        return exitUsage;
    // An empty optional means there is no such subsection; it has to be tested before the list is
    // dereferenced for writing.
    const std::optional<SignalList> list = SignalList::subsection(dataFolder, wanted);
    if (!list) {
        err << QStringLiteral("Нет такого подраздела: %1. Названия подразделов выводит --list "
                              "list.")
                   .arg(wanted)
            << '\n';
        err.flush();
        return exitUnknown;
    }
    QString error;
    const bool ok = writePdf(*list, pageLayout(QPageSize::A4), path, &error);
    return written(ok, error, err);
}

} // namespace classroom
