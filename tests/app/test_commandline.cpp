// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "core/fileerror.h"
#include "core/morse.h"
#include "core/morsetone.h"
#include "finder/commandline.h"
#include "finder/query.h"
#include "support/toneenvelope.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QtEndian>

#include <unistd.h>

#include <cerrno>
#include <optional>

// The program's command line over the real data: what answers without the
// window, where each text goes, and the exit codes.

using fileerror::fileErrorText;

namespace {

const QString dataFolder = QStringLiteral(KRYU71_BUILD_DIR "/Data");
const QString programPath = QStringLiteral(KRYU71_BUILD_DIR "/kryu71");

// The finder's own answer for a text, to compare the command line's with.
QString findOutput(const QString &text)
{
    // Only standard output is kept; the exit code and the error text of the finder are dropped, as
    // the rows state those themselves.
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    finder::runFind(text, dataFolder, out, err);
    return outText;
}

} // namespace

// Checks the command line on two levels. answer() and morseWav() build app::CommandLine in this
// process and read its streams, while program() and unwritableWav() start the real binary through
// a shell, for raw bytes, permissions and the proof that no window is tried. An answer without a
// value means that the window should open; the tables write this as -1. Finder rows take their
// expected text from findOutput(), so they follow the data instead of repeating it.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void answer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode"); // -1: the window opens
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("errStart");
        const QString usage = app::usageText();
        const QString version = "kryu71 " + app::programVersion() + "\n";
        QTest::newRow("window") << QStringList{} << -1 << ""
                                << "";
        // "offscreen" has to be taken as the value of -platform; read as a word of its own it
        // would be a surplus argument and a usage error.
        QTest::newRow("a Qt option with its value")
            << QStringList{"-platform", "offscreen"} << -1 << ""
            << "";
        QTest::newRow("a Qt option joined to its value") << QStringList{"-style=fusion"} << -1 << ""
                                                         << "";
        QTest::newRow("a Qt flag") << QStringList{"-reverse"} << -1 << ""
                                   << "";
        QTest::newRow("help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("short help") << QStringList{"-h"} << 0 << usage << "";
        // Help wins over a command that is complete in itself: the search is not run and only the
        // usage text is printed.
        QTest::newRow("help beside a command")
            << QStringList{"--find", "CC", "--help"} << 0 << usage << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("short version") << QStringList{"-v"} << 0 << version << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                        << "kryu71: Неизвестный параметр: --bogus\n";
        // The message names the option without its value, so "--bogus=1" is reported just like
        // "--bogus".
        QTest::newRow("unknown option with a value") << QStringList{"--bogus=1"} << 2 << ""
                                                     << "kryu71: Неизвестный параметр: --bogus\n";
        QTest::newRow("unknown single-dash option") << QStringList{"-x"} << 2 << ""
                                                    << "kryu71: Неизвестный параметр: -x\n";
        QTest::newRow("unknown option after a command")
            << QStringList{"--find", "CC", "--frobnicate"} << 2 << ""
            << "kryu71: Неизвестный параметр: --frobnicate\n";
        QTest::newRow("find without its text") << QStringList{"--find"} << 2 << ""
                                               << "kryu71: Не указано значение параметра --find.\n";
        QTest::newRow("find with empty text") << QStringList{"--find="} << 2 << ""
                                              << "После --find не указан текст для поиска.\n";
        QTest::newRow("a value for a flag") << QStringList{"--version=2"} << 2 << ""
                                            << "kryu71: Параметру --version не нужно значение.\n";
        QTest::newRow("a word without a command") << QStringList{"буксир"} << 2 << ""
                                                  << "kryu71: Лишний аргумент: буксир\n";
        // After "--" even "--find" is a plain word, and a word without a command is surplus.
        QTest::newRow("an option after the end of options")
            << QStringList{"--", "--find"} << 2 << ""
            << "kryu71: Лишний аргумент: --find\n";
        QTest::newRow("find a code") << QStringList{"--find", "CC"} << 0 << findOutput("CC") << "";
        // "ьфф" is what the keys M, A, A give in the Russian layout, so the answer must be that
        // for MAA.
        QTest::newRow("find with its text joined")
            << QStringList{"--find=ьфф"} << 0 << findOutput("MAA") << "";
        QTest::newRow("find: the words after the text belong to it")
            << QStringList{"--find", "cd", "3"} << 0 << findOutput("CD3") << "";
        QTest::newRow("find: text that looks like an option")
            << QStringList{"--find", "--буксир"} << 0 << findOutput("буксир") << "";
        // Finding nothing is an answer and not a usage error: the sentence goes to standard output
        // and the code is 1.
        QTest::newRow("find nothing")
            << QStringList{"--find", "гарпунщик"} << 1 << "Ничего не найдено.\n"
            << "";
        QTest::newRow("find a code in look-alike letters")
            << QStringList{"--find", "МАА"} << 0 << findOutput("MAA") << "";
        // Cyrillic "СВ" reads two ways: by the keys pressed it is CD, by the look of the letters
        // CB. Both answers are printed, the one by keys first, with an empty line between.
        QTest::newRow("find both readings of a code")
            << QStringList{"--find", "СВ"} << 0 << findOutput("CD") + "\n" + findOutput("CB") << "";
        const QString longWord(finder::queryCharLimit + 1, u'ж');
        QTest::newRow("find a word longer than the limit")
            << QStringList{"--find", longWord} << 1 << "Ничего не найдено.\n"
            << "Запрос сокращён";
        // The marks take all but four characters of the limit, the space one more, and three are
        // left for "бук". The answer must therefore be that for "бук", with a note that the query
        // was cut.
        QTest::newRow("find a known word cut by the limit")
            << QStringList{"--find", QString(finder::queryCharLimit - 4, u'?') + " буксир"} << 0
            << findOutput("бук") << "Запрос сокращён";
        // The marks alone exceed the limit, so the word is cut away whole. This ends with 1,
        // unlike the short query of pure punctuation below, which ends with 2.
        QTest::newRow("find punctuation past the limit")
            << QStringList{"--find", QString(finder::queryCharLimit + 1, u'?') + "буксир"} << 1
            << "Ничего не найдено.\n"
            << "Запрос слишком длинный";
        QTest::newRow("find punctuation") << QStringList{"--find", "?!"} << 2 << ""
                                          << "В тексте для поиска нет ни букв, ни цифр.\n";
        QTest::newRow("morse") << QStringList{"--morse", "SOS"} << 0 << "...---...\n"
                               << "";
        // The words are joined by spaces. In the output a space parts the letters and " / " the
        // words, and case makes no difference.
        QTest::newRow("morse: words after the text, lower case")
            << QStringList{"--morse", "cq", "de", "7"} << 0 << "-.-. --.- / -.. . / --...\n"
            << "";
        // AR comes out as ".-.-." without a gap, not as the two letters ".- .-.".
        QTest::newRow("morse: a barred signal is one character")
            << QStringList{"--morse=AR"} << 0 << ".-.-.\n"
            << "";
        QTest::newRow("morse: letters in brackets joined")
            << QStringList{"--morse", "<bt> E"} << 0 << "-...- / .\n"
            << "";
        // The overall speed may be equal to the character speed, and the lowest allowed value
        // itself is accepted.
        QTest::newRow("morse at the slowest and fastest")
            << QStringList{"--morse",      "E",
                           "--wpm",        QString::number(morse::slowestWpm),
                           "--farnsworth", QString::number(morse::slowestWpm)}
            << 0 << ".\n"
            << "";
        QTest::newRow("morse without text") << QStringList{"--morse="} << 2 << ""
                                            << "После --morse не указан текст.\n";
        QTest::newRow("morse of blanks") << QStringList{"--morse", "  "} << 2 << ""
                                         << "После --morse не указан текст.\n";
        QTest::newRow("morse: a character with no Morse")
            << QStringList{"--morse", "SOS?"} << 2 << ""
            << "Знак «?» (4-й в тексте) азбукой Морзе не передаётся.\n";
        // Positions are counted from 1 over the joined text, space included: S, O, S and the space
        // take 1 to 4, so the Cyrillic letter is the 5th, although it looks like a Latin C.
        QTest::newRow("morse: Cyrillic") << QStringList{"--morse", "SOS", "СОС"} << 2 << ""
                                         << "Знак «С» (5-й в тексте)";
        QTest::newRow("morse: too slow")
            << QStringList{"--morse", "E", "--wpm", QString::number(morse::slowestWpm - 1)} << 2
            << ""
            << "Скорость (--wpm) — целое число от 5 до 60";
        QTest::newRow("morse: too fast")
            << QStringList{"--morse", "E", "--wpm", QString::number(morse::fastestWpm + 1)} << 2
            << ""
            << "Скорость (--wpm)";
        QTest::newRow("morse: speed not a number")
            << QStringList{"--morse", "E", "--wpm", "20x"} << 2 << ""
            << "Скорость (--wpm)";
        // The upper bound of the overall speed is the chosen --wpm and not the general maximum:
        // with 15 given, 16 is refused and the message names the range 5 to 15.
        QTest::newRow("morse: overall faster than the characters")
            << QStringList{"--morse", "E", "--wpm", "15", "--farnsworth", "16"} << 2 << ""
            << "Общая скорость (--farnsworth) — целое число от 5 до 15";
        QTest::newRow("morse: pitch too low")
            << QStringList{"--morse", "E", "--tone", QString::number(morse::lowestTone - 1)} << 2
            << ""
            << "Тон (--tone) — целое число от 300 до 1200 Гц";
        QTest::newRow("morse: pitch too high")
            << QStringList{"--morse", "E", "--tone", QString::number(morse::highestTone + 1)} << 2
            << ""
            << "Тон (--tone)";
        QTest::newRow("morse: a speed without the text") << QStringList{"--wpm", "20"} << 2 << ""
                                                         << "kryu71: Параметр --wpm нужен";
        QTest::newRow("morse: a file in a folder that is not there")
            << QStringList{"--morse", "E", "--wav", "/nonexistent-kryu71/e.wav"} << 2 << ""
            << "Не удалось записать файл «/nonexistent-kryu71/e.wav»";
        // Five characters too many are dropped, and the command still succeeds with a note.
        // Splitting by an empty string gives an empty piece at both ends, so mid(1, limit) takes
        // just the dots, which are then joined by spaces.
        QTest::newRow("morse: a long text cut with a note")
            << QStringList{"--morse", QString(morse::characterLimit + 5, u'e')} << 0
            << QStringList(QString(morse::characterLimit, u'.')
                               .split(QString())
                               .mid(1, morse::characterLimit))
                       .join(u' ') +
                   "\n"
            << "Текст длиннее 1000 знаков";
    }
    void answer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errStart);
        // The first argument is the program's own name, as in argv, so the rows leave it out.
        arguments.prepend(QStringLiteral("kryu71"));
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        const app::CommandLine line(arguments);
        const std::optional<int> answered = line.answer(dataFolder, outStream, errStream);
        QCOMPARE(answered.value_or(-1), exitCode);
        QCOMPARE(outText, out);
        // A row with no expected error demands complete silence; otherwise only the beginning is
        // compared, since usage errors go on with the usage text.
        QVERIFY2(errStart.isEmpty() ? errText.isEmpty() : errText.startsWith(errStart),
                 qPrintable(errText));
        // A usage error, and only a usage error, shows how to call the program.
        QCOMPARE(errText.endsWith(app::usageText()), exitCode == app::exitUsage);
    }

    // The tone the command writes: the speeds and the pitch it was given, and
    // no file, not even a partial one, where it cannot write.
    void morseWav()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("sos.wav"));
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        const app::CommandLine line({QStringLiteral("kryu71"), QStringLiteral("--morse"),
                                     QStringLiteral("ET"), QStringLiteral("--wav"), path,
                                     QStringLiteral("--wpm=25"), QStringLiteral("--farnsworth=10"),
                                     QStringLiteral("--tone=850")});
        QCOMPARE(line.answer(dataFolder, outStream, errStream).value_or(-1), 0);
        QCOMPARE(outText, QStringLiteral(". -\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QList<qint16> samples;
        // Samples are read as 16-bit little-endian pairs after the header, whatever the byte order
        // of the machine. The test on at + 1 keeps a lone last byte from being read as half a
        // sample.
        for (qsizetype at = morsetone::wavHeaderSize; at + 1 < wav.size(); at += 2)
            samples.append(qFromLittleEndian<qint16>(wav.constData() + at));
        // The threshold is half the amplitude of the written tone, which tells sound from silence
        // even where the tone rises and falls gradually.
        const MeasuredTone tone = measureTone(samples, morsetone::sampleRate, 850,
                                              morsetone::peak * morsetone::defaultVolume / 2);
        // E is one dot and T one dash, so with the gap between the letters there are three
        // elements.
        QCOMPARE(tone.elements.size(), 3);
        const morse::Speed speed{25, 10};
        QVERIFY(std::abs(tone.elements[0].ms - morse::dotMs(25)) < 1);
        // The gap between letters is three units long, but of the unit stretched to bring the
        // whole down to 10 words a minute. Dot and dash keep the unit of 25, which is what sets
        // the two speeds apart.
        QVERIFY(std::abs(tone.elements[1].ms - 3 * morse::gapDotMs(speed)) < 1);
        QVERIFY(std::abs(tone.elements[2].ms - 3 * morse::dotMs(25)) < 1);
        // The sample in the middle of the dot: the silent lead plus half a dot, in milliseconds,
        // turned into an index by rate / 1000. The pitch is measured over 400 samples to either
        // side and may be off by 1 percent, 8.5 Hz of 850.
        const qsizetype middle =
            qsizetype((morsetone::leadMs + morse::dotMs(25) / 2) * morsetone::sampleRate / 1000);
        QVERIFY(std::abs(pitchHz(samples, morsetone::sampleRate, middle - 400, middle + 400) -
                         850) < 8.5);

        // A folder where the file should be: the folder stays as it was, and
        // no half-written file is left beside it.
        const QString taken = dir.filePath(QStringLiteral("taken"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
        const QStringList before =
            QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        const app::CommandLine refused({QStringLiteral("kryu71"), QStringLiteral("--morse=E"),
                                        QStringLiteral("--wav"), taken});
        // The streams are used again and go on appending, so the text of the first run has to go
        // before the check that nothing was printed.
        outText.clear();
        QCOMPARE(refused.answer(dataFolder, outStream, errStream).value_or(-1), 2);
        QVERIFY(outText.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
        QVERIFY(QFileInfo(taken).isDir());
    }

    // A WAV file that cannot be written, run by the real program: the reason
    // in Russian, exit 2, nothing printed and nothing left in the folder.
    // Permission and a read-only disk need a user without rights and a mount
    // of the program's own; each is arranged through the shell around it.
    void unwritableWav_data()
    {
        QTest::addColumn<QString>("target");  // in the test's folder, or absolute
        QTest::addColumn<QString>("wrapper"); // runs "$@" in the way the case needs
        QTest::addColumn<int>("error");
        // Root passes permission checks, so as root the program is started under another user and
        // group with no further groups. Any other user starts it as it is.
        const QString asNobody = ::geteuid() == 0
                                     ? QStringLiteral("exec setpriv --reuid=65534 --regid=65534 "
                                                      "--clear-groups \"$@\"")
                                     : QStringLiteral("exec \"$@\"");
        QTest::newRow("no such folder") << "none/e.wav"
                                        << "exec \"$@\"" << ENOENT;
        QTest::newRow("a folder as the file") << "taken"
                                              << "exec \"$@\"" << EISDIR;
        // /dev/full can be opened like a file but fails writes with ENOSPC, so here the failure
        // comes while writing and not on opening.
        QTest::newRow("a full disk") << "/dev/full"
                                     << "exec \"$@\"" << ENOSPC;
        QTest::newRow("permission denied") << "locked/e.wav" << asNobody << EACCES;
        // The mount is made in a mount namespace of its own and vanishes with the process. "$PWD",
        // the test's folder, is passed as $0 of the inner shell, so "$0"/ro is the folder to cover
        // and "$@" still holds the program with its arguments.
        QTest::newRow("a read-only disk")
            << "ro/e.wav"
            << "exec unshare -m sh -c 'mount -t tmpfs -o ro none \"$0\"/ro && exec \"$@\"' "
               "\"$PWD\" \"$@\""
            << EROFS;
    }
    void unwritableWav()
    {
        QFETCH(QString, target);
        QFETCH(QString, wrapper);
        QFETCH(int, error);
        if (target.startsWith(u'/') && !QFileInfo::exists(target))
            QSKIP("no such device here");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir folder(dir.path());
        // Open to the user without rights, who must reach the locked folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
        for (const char16_t *name : {u"taken", u"locked", u"ro"})
            QVERIFY(folder.mkdir(QString::fromUtf16(name)));
        // No one gets write permission, not even the owner, so the row works both for an ordinary
        // user and for the one that root switches to.
        QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther));
        const QString path = target.startsWith(u'/') ? target : folder.filePath(target);
        const auto contents = [&folder] {
            QStringList all;
            QDirIterator it(folder.path(),
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                all.append(it.next());
            return all;
        };
        // Taken after the folders are made and before the program starts, so the later comparison
        // shows only what the program left, hidden and nested entries included.
        const QStringList before = contents();

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("kryu71-none"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        // With -c, the word after the script becomes $0 and the rest "$@", so each wrapper finds
        // the program's path first and then its arguments. The wrappers use exec, so no shell is
        // left between the program's exit code and the test.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), wrapper, QStringLiteral("sh"), programPath,
                       QStringLiteral("--morse=SOS"), QStringLiteral("--wav"), path});
        QVERIFY(process.waitForFinished(60000));
        const QString errText = QString::fromUtf8(process.readAllStandardError());
        const QString expected = QStringLiteral("Не удалось записать файл «%1»: %2.\n")
                                     .arg(QDir::toNativeSeparators(path), fileErrorText(error));
        // Skips only when the exit code is not the expected one and the error text names a tool of
        // the wrapper, as where unshare is not permitted. A wrong exit code from the program
        // itself still fails below.
        if (process.exitCode() != app::exitUsage &&
            (errText.contains(u"setpriv") || errText.contains(u"unshare") ||
             errText.contains(u"mount")))
            QSKIP(qPrintable(QStringLiteral("cannot be arranged here: ") + errText));
        QCOMPARE(process.exitCode(), app::exitUsage);
        QVERIFY2(errText.startsWith(expected), qPrintable(errText));
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QCOMPARE(contents(), before);
    }

    // The real program: a platform that does not exist makes any attempt to
    // open the window fail, so an answer with its exit code is an answer
    // without a window. The arguments go through the shell, which can pass
    // bytes that are not UTF-8.
    void program_data()
    {
        QTest::addColumn<QString>("arguments"); // for sh, after the program
        QTest::addColumn<int>("exitCode");      // -1: the window was tried
        QTest::addColumn<QString>("outStart");  // empty: any
        QTest::addColumn<QString>("errStart");
        QTest::newRow("help") << "--help" << 0 << "Использование:"
                              << "";
        QTest::newRow("version") << "--version" << 0 << "kryu71 " + app::programVersion() << "";
        QTest::newRow("bogus") << "--bogus" << 2 << ""
                               << "kryu71: Неизвестный параметр: --bogus";
        QTest::newRow("find without text") << "--find" << 2 << ""
                                           << "kryu71: Не указано значение параметра --find.";
        // The bytes 0xFF and 0xFE occur nowhere in UTF-8, so nothing is left to search for and the
        // call is a usage error. The raw string hands the backslashes to the shell's printf
        // unchanged.
        QTest::newRow("find with bytes not in UTF-8")
            << R"sh(--find "$(printf '\377\376')")sh" << 2 << ""
            << "В тексте для поиска есть байты не в кодировке UTF-8";
        // One bad byte after a good word is only noted: the word is still searched for and found,
        // so the exit code is 0.
        QTest::newRow("find words with bytes not in UTF-8")
            << R"sh(--find "$(printf 'буксир\377')")sh" << 0 << ""
            << "В тексте для поиска есть байты";
        QTest::newRow("morse") << "--morse SOS" << 0 << "...---...\n"
                               << "";
        QTest::newRow("morse of a bad character") << "--morse 'S O S!'" << 2 << ""
                                                  << "Знак «!»";
        QTest::newRow("find a code") << "--find MAA" << 0 << "MAA\n"
                                     << "";
        QTest::newRow("window") << "" << -1 << ""
                                << "";
        QTest::newRow("window with a Qt option") << "-style fusion" << -1 << ""
                                                 << "";
    }
    void program()
    {
        QFETCH(QString, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, outStart);
        QFETCH(QString, errStart);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("kryu71-none"));
        process.setProcessEnvironment(environment);
        // The program's path is passed as $0 and quoted, while the row's arguments become part of
        // the script, where the shell splits them and expands $(printf ...). The exec makes the
        // exit status the program's own.
        process.start(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + arguments,
                                  programPath});
        QVERIFY(process.waitForFinished(60000));
        const QString outText = QString::fromUtf8(process.readAllStandardOutput());
        const QString errText = QString::fromUtf8(process.readAllStandardError());
        // Only an attempt at the window names the platform.
        QVERIFY2(errText.contains(QStringLiteral("kryu71-none")) == (exitCode < 0),
                 qPrintable(errText));
        // When the window was tried, start-up fails on the unknown platform. How the program then
        // ends is left open, so codes and texts are not compared.
        if (exitCode < 0)
            return;
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        QVERIFY2(outStart.isEmpty() || outText.startsWith(outStart), qPrintable(outText));
        QVERIFY2(errStart.isEmpty() ? errText.isEmpty() : errText.startsWith(errStart),
                 qPrintable(errText));
        // Standard output is empty on a usage error and must hold something after any other
        // answer, so a script that reads it never takes a complaint for a result.
        QCOMPARE(outText.isEmpty(), exitCode == app::exitUsage);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
