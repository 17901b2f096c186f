// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morsecommand.h"

#include "core/fileerror.h"
#include "core/morse.h"
#include "core/morsetone.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>
#include <optional>

namespace morse {

namespace {

// Answers a --morse call by turning its text into dots and dashes on `out` and, with --wav, into a
// sound file. `runMorseCommand` checks the numbers and the path, has the text read, and calls
// `writeWav` before it prints. `writeWav` passes the text through schedule, length limit, samples
// and WAV bytes to `writeFile`. The helpers report failure by what they return, and `problem`
// turns it into a message and an exit code. The names below serve both `morseOptions` and the
// parser lookups, so an option is declared and read under one spelling.
const QString morseName = QStringLiteral("morse");
const QString wavName = QStringLiteral("wav");
const QString wpmName = QStringLiteral("wpm");
const QString farnsworthName = QStringLiteral("farnsworth");
const QString toneName = QStringLiteral("tone");

constexpr int exitDone = 0;
constexpr int exitUsage = 2;

// Returns the exit code so that a caller can tell the problem and leave in one statement.
int problem(QTextStream &err, const QString &text)
{
    err << text << '\n';
    err.flush();
    return exitUsage;
}

// The whole number an option gives, within [least, most]; `fallback` when the
// option is not given.
std::optional<int> number(const QCommandLineParser &parser, const QString &name, int least,
                          int most, int fallback)
{
    // The fallback is not held against the range: --farnsworth passes 0 here, below its least
    // value of 5, to mean that it was not given.
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    // `ok` turns false for an empty value, for "20.5" and for a number too large for an int, so
    // these end as nullopt just like a number out of range.
    const int value = parser.value(name).trimmed().toInt(&ok);
    if (!ok || value < least || value > most)
        return std::nullopt;
    return value;
}

QString rangeProblem(const QString &what, const QString &name, int least, int most,
                     const QString &unit, const QString &given)
{
    // The user's own value goes in with the last `arg` call, so a "%1" typed there is shown as it
    // is and not filled in by a later one.
    return QStringLiteral("%1 (--%2) — целое число от %3 до %4 %5, а не «%6».")
        .arg(what, name)
        .arg(least)
        .arg(most)
        .arg(unit, given);
}

// Writes `bytes` to `path`: -1 when written, else the system's error number
// (0 when it gave none). A file goes through QSaveFile, so that a failure
// leaves neither a partial file nor a changed old one. A device or a pipe
// (/dev/stdout, /dev/full) is written straight to: a file renamed over it
// would take the device's place.
int writeFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.isDir())
        return EISDIR;
    // A successful call need not reset errno, so an old value could be reported as this file's
    // error. Cleared first, a 0 afterwards means that the system gave no number.
    errno = 0;
    // Unbuffered below, so that a full device fails in `write` itself, where the byte count shows
    // it, and not later when the file is closed.
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return errno;
        errno = 0;
        if (device.write(bytes) != bytes.size())
            return errno;
        return -1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return errno;
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        // Copied out before `cancelWriting`, whose own system calls may change errno.
        const int error = errno;
        file.cancelWriting();
        return error;
    }
    // Until `commit` the bytes are in a temporary file; only here do they take the name `path`.
    return file.commit() ? -1 : errno;
}

// False means that the file was not written and that `err` has been told; a sound cut to its limit
// still gives true.
bool writeWav(const Text &read, Speed speed, int tone, const QString &path, QTextStream &err)
{
    bool cut = false;
    // Cutting before the samples are made also bounds memory: five minutes at 48000 Hz are
    // 14,400,000 samples of two bytes, about 29 MB.
    const QList<Element> elements = morsetone::bounded(schedule(read, speed), &cut);
    if (cut) {
        err << QStringLiteral("Сигнал длиннее %1 минут: в файл записано только начало.")
                   .arg(int(morsetone::longestMs / 60000))
            << '\n';
    }
    const QByteArray wav =
        morsetone::wavFile(morsetone::samples(elements, tone, morsetone::defaultVolume));
    const int error = writeFile(path, wav);
    // 0 is a failure too, one without an error number; only -1 means written.
    if (error >= 0) {
        problem(err, QStringLiteral("Не удалось записать файл «%1»: %2.")
                         .arg(QDir::toNativeSeparators(path), fileerror::fileErrorText(error)));
        return false;
    }
    return true;
}

} // namespace

// Ranges and defaults in the help come from the same constants that `runMorseCommand` checks
// against, so a changed limit shows in both.
QList<QCommandLineOption> morseOptions()
{
    return {
        QCommandLineOption(morseName,
                           QStringLiteral("напечатать ТЕКСТ (латинские буквы, цифры, служебные "
                                          "сигналы)\nазбукой Морзе: знаки через пробел, слова "
                                          "через « / »;\nслужебный сигнал с чертой (AR, AS) или "
                                          "<БУКВЫ> — одним знаком."),
                           QStringLiteral("ТЕКСТ")),
        QCommandLineOption(wavName,
                           QStringLiteral("записать сигнал звуком в файл WAV (16 бит, моно, "
                                          "%1 Гц).")
                               .arg(morsetone::sampleRate),
                           QStringLiteral("ФАЙЛ")),
        QCommandLineOption(wpmName,
                           QStringLiteral("скорость знаков, слов в минуту (%1–%2, по умолчанию "
                                          "%3).")
                               .arg(slowestWpm)
                               .arg(fastestWpm)
                               .arg(defaultWpm),
                           QStringLiteral("N")),
        QCommandLineOption(farnsworthName,
                           QStringLiteral("общая скорость с растянутыми паузами, слов в минуту\n"
                                          "(от %1 до скорости знаков).")
                               .arg(slowestWpm),
                           QStringLiteral("N")),
        QCommandLineOption(toneName,
                           QStringLiteral("высота тона в файле WAV, Гц (%1–%2, по умолчанию %3).")
                               .arg(lowestTone)
                               .arg(highestTone)
                               .arg(defaultTone),
                           QStringLiteral("ГЦ")),
    };
}

int runMorseCommand(const QCommandLineParser &parser, const QString &, QTextStream &out,
                    QTextStream &err)
{
    // An unquoted text reaches the parser in pieces: in `--morse SOS AB` the option's value is
    // "SOS" and "AB" is positional. Joining them with blanks restores the words.
    QStringList words{parser.value(morseName)};
    words.append(parser.positionalArguments());
    const QString text = words.join(QLatin1Char(' '));
    if (text.trimmed().isEmpty())
        return problem(err, QStringLiteral("После --morse не указан текст."));

    const std::optional<int> wpm = number(parser, wpmName, slowestWpm, fastestWpm, defaultWpm);
    if (!wpm) {
        return problem(err,
                       rangeProblem(QStringLiteral("Скорость"), wpmName, slowestWpm, fastestWpm,
                                    QStringLiteral("слов в минуту"), parser.value(wpmName)));
    }
    // Has to follow the check of `wpm`, which is its upper limit: with --wpm 15 an overall speed
    // of 18 is refused. When not given it is 0, which `Speed` takes as the same as `wpm`.
    const std::optional<int> overall = number(parser, farnsworthName, slowestWpm, *wpm, 0);
    if (!overall) {
        return problem(err, rangeProblem(QStringLiteral("Общая скорость"), farnsworthName,
                                         slowestWpm, *wpm, QStringLiteral("слов в минуту"),
                                         parser.value(farnsworthName)));
    }
    const std::optional<int> tone = number(parser, toneName, lowestTone, highestTone, defaultTone);
    if (!tone) {
        return problem(err, rangeProblem(QStringLiteral("Тон"), toneName, lowestTone, highestTone,
                                         QStringLiteral("Гц"), parser.value(toneName)));
    }
    const QString wavPath = parser.value(wavName);
    // `value` is empty both for an option left out and for one given an empty name, so `isSet`
    // tells the two apart.
    if (parser.isSet(wavName) && wavPath.isEmpty())
        return problem(err, QStringLiteral("После --wav не указан файл."));

    const Text read = readText(text);
    // Asked before the test for no words, so that a text starting with an unsendable character is
    // told about that character and not called empty.
    if (read.badCharacter) {
        return problem(err, QStringLiteral("Знак «%1» (%2-й в тексте) азбукой Морзе не передаётся.")
                                .arg(*read.badCharacter)
                                .arg(read.badPosition + 1));
    }
    if (read.words.isEmpty())
        return problem(err, QStringLiteral("После --morse не указан текст."));
    // A cut text is only noted: the part that was read is still sent and the exit code stays 0.
    if (read.cut) {
        err << cutNote() << '\n';
    }
    // The file first, so that nothing is printed for a call that fails.
    if (parser.isSet(wavName) && !writeWav(read, {*wpm, *overall}, *tone, wavPath, err))
        return exitUsage;
    out << written(read) << '\n';
    out.flush();
    return exitDone;
}

} // namespace morse
