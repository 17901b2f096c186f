// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's commands run as a script runs them: the real program, with
// no display and no platform asked for, its exit code, the file it leaves
// (or that it leaves none) and what it says.
#include "classroom/signallist.h"
#include "core/spelling.h"
#include "training/cards.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both paths are built from KRYU71_BUILD_DIR at compile time, so the tests run the binary of their
// own build, and namesAreListed() builds its expected exercises from the Data folder beside it.
const QString dataFolder = QStringLiteral(KRYU71_BUILD_DIR "/Data");
const QString programPath = QStringLiteral(KRYU71_BUILD_DIR "/kryu71");

struct Run
{
    // Stays -1 when run() gives up waiting, and is also set to -1 after a crash. No row expects
    // -1, so either case fails the exit code comparison.
    int exitCode = -1;
    QString out;
    QString err;
};

// In `arguments`, "@" stands for the temporary folder.
Run run(QStringList arguments, const QString &folder)
{
    // The list is taken by value, so the caller's arguments keep their "@". Each "@" in an
    // argument is replaced, which turns "@missing/h.png" into the folder's path followed by
    // "/missing/h.png"; an argument that needs a literal "@" can't be passed this way.
    for (QString &argument : arguments)
        argument.replace(u'@', folder + u'/');
    QProcess process;
    // The child gets the caller's environment less three variables: with no display and no
    // platform named, a command that needed a window system would have none to find. This must be
    // set before start().
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(programPath, arguments);
    // False after 60 seconds, or when the program could not be started. The caller then gets a Run
    // with exit code -1 and empty texts, and the QProcess destructor kills a child that is still
    // running.
    if (!process.waitForFinished(60000))
        return {};
    // exitCode() means something only after a normal exit, so a crash is reported as -1 and not as
    // whatever number is there.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// Each row of command_data() is one call of the program: command() runs it in a fresh temporary
// folder and compares the exit code, a fragment of standard error and the exact set of files left.
// The other two tests look closer at single results: the pixel height of a picture, and the listed
// names against those the library itself gives. In the rows, 0 is success, 1 a name that is not
// known and 2 a call or a file that can't be carried out.
class ClassroomCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void command_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("file"); // left in the folder; empty: none at all
        QTest::addColumn<QString>("said"); // part of standard error
        // One character over the limit, the shortest text that must be refused; a check that was
        // off by one would let it through.
        const QString tooLong(spelling::maxTextLength + 1, u'A');
        QTest::newRow("hoist to PNG")
            << QStringList{"--hoist", "KRYU71", "--png", "@h.png"} << 0 << "h.png"
            << "";
        QTest::newRow("hoist to SVG, horizontal, named")
            << QStringList{"--hoist",      "sedov 1921", "--svg", "@h.svg",
                           "--horizontal", "--captions", "names"}
            << 0 << "h.svg"
            << "";
        QTest::newRow("hoist to both")
            << QStringList{"--hoist", "CC", "--png", "@h.png", "--svg", "@h.svg"} << 2 << ""
            << "один файл";
        QTest::newRow("hoist to nothing") << QStringList{"--hoist", "CC"} << 2 << ""
                                          << "один файл";
        QTest::newRow("height not a number")
            << QStringList{"--hoist", "CC", "--png", "@h.png", "--height", "big"} << 2 << ""
            << "Высота";
        QTest::newRow("height nought")
            << QStringList{"--hoist", "CC", "--png", "@h.png", "--height", "0"} << 2 << ""
            << "Высота";
        QTest::newRow("captions unknown")
            << QStringList{"--hoist", "CC", "--png", "@h.png", "--captions", "morse"} << 2 << ""
            << "Подписи";
        // The message has to name «Ю», the third letter, although К and Р, which look like Latin
        // letters, stand before it.
        QTest::newRow("hoist of Cyrillic")
            << QStringList{"--hoist", "КРЮ", "--png", "@h.png"} << 2 << ""
            << "«Ю»";
        // A single space and not an empty argument: text made of blanks alone counts as empty.
        QTest::newRow("hoist of nothing")
            << QStringList{"--hoist", " ", "--png", "@h.png"} << 2 << ""
            << "Текст пуст";
        QTest::newRow("hoist too long")
            << QStringList{"--hoist", tooLong, "--png", "@h.png"} << 2 << ""
            << "длиннее";
        // Nothing creates "missing", and the folder must still be empty afterwards, so the program
        // may not make the missing folder in order to write its file.
        QTest::newRow("hoist into a missing folder")
            << QStringList{"--hoist", "CC", "--png", "@missing/h.png"} << 2 << ""
            << "Не удалось записать";
        // With nothing expected in standard error, this row rests on the exit code and on the
        // folder staying empty.
        QTest::newRow("png without hoist") << QStringList{"--png", "@h.png"} << 2 << ""
                                           << "";
        QTest::newRow("chart") << QStringList{"--chart", "@c.pdf"} << 0 << "c.pdf"
                               << "";
        QTest::newRow("chart on A3")
            << QStringList{"--chart", "@c.pdf", "--page", "A3"} << 0 << "c.pdf"
            << "";
        QTest::newRow("chart on an unknown page")
            << QStringList{"--chart", "@c.pdf", "--page", "b5"} << 2 << ""
            << "Размер листа";
        QTest::newRow("chart into a missing folder")
            << QStringList{"--chart", "@missing/c.pdf"} << 2 << ""
            << "Не удалось записать";
        QTest::newRow("cards") << QStringList{"--cards", "letters/flag-name", "@k.pdf"} << 0
                               << "k.pdf"
                               << "";
        QTest::newRow("cards, twelve a page")
            << QStringList{"--cards", "general/or1/hoist-meaning", "@k.pdf", "--per-page", "12"}
            << 0 << "k.pdf"
            << "";
        // A well-formed call with an unknown key ends with 1, whereas the rows below, where the
        // call itself is malformed, end with 2. The unknown subsection of --list follows the same
        // rule.
        QTest::newRow("cards of an unknown exercise")
            << QStringList{"--cards", "knots/reef", "@k.pdf"} << 1 << ""
            << "Нет такого упражнения";
        QTest::newRow("cards without a file")
            << QStringList{"--cards", "letters/flag-name"} << 2 << ""
            << "не указан файл";
        QTest::newRow("cards, two files")
            << QStringList{"--cards", "letters/flag-name", "@k.pdf", "@l.pdf"} << 2 << ""
            << "лишние слова";
        QTest::newRow("cards, five a page")
            << QStringList{"--cards", "letters/flag-name", "@k.pdf", "--per-page", "5"} << 2 << ""
            << "карточек на листе";
        QTest::newRow("list") << QStringList{"--list", "mr2", "@s.pdf"} << 0 << "s.pdf"
                              << "";
        QTest::newRow("list of a table") << QStringList{"--list", "tabl2", "@s.pdf"} << 0 << "s.pdf"
                                         << "";
        QTest::newRow("list of an unknown subsection")
            << QStringList{"--list", "or9", "@s.pdf"} << 1 << ""
            << "Нет такого подраздела";
        QTest::newRow("list without a file") << QStringList{"--list", "or1"} << 2 << ""
                                             << "не указан файл";
    }
    void command()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, file);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const Run result = run(arguments, dir.path());
        QCOMPARE(result.exitCode, exitCode);
        // An empty `said` is contained in any text, so the rows that leave it empty do not check
        // that standard error is silent.
        QVERIFY2(result.err.contains(said), qPrintable(result.err));
        const QStringList left =
            QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        // The whole listing is compared, so a second file left beside the expected one fails the
        // row just as a missing file does.
        QCOMPARE(left, file.isEmpty() ? QStringList{} : QStringList{file});
        if (!file.isEmpty())
            QVERIFY(QFileInfo(dir.filePath(file)).size() > 0);
    }

    void heightIsThePicture()
    {
        QTemporaryDir dir;
        const Run result =
            run({"--hoist", "ADMIRAL MAKAROV", "--png", "@h.png", "--height", "333"}, dir.path());
        QCOMPARE(result.exitCode, 0);
        // A picture that can't be read gives a null QImage with height 0, so this also fails when
        // the file is absent or is not an image.
        QCOMPARE(QImage(dir.filePath(QStringLiteral("h.png"))).height(), 333);
    }

    // The names a teacher's script needs are listed, every one of them.
    void namesAreListed()
    {
        QTemporaryDir dir;
        const Run cards = run({"--cards", "list"}, dir.path());
        QCOMPARE(cards.exitCode, 0);
        const QList<training::Exercise> exercises = training::buildExercises(dataFolder);
        // Without this an empty list would skip the loop below and the test would pass having
        // compared nothing.
        QVERIFY(!exercises.isEmpty());
        // Looks for "key, two spaces, title" anywhere in the output, so the order and any further
        // text are free. The subsection list below is compared whole, down to its closing newline.
        for (const training::Exercise &e : exercises)
            QVERIFY2(cards.out.contains(e.key + QStringLiteral("  ") + e.title), qPrintable(e.key));
        const Run lists = run({"--list", "list"}, dir.path());
        QCOMPARE(lists.exitCode, 0);
        QCOMPARE(lists.out, classroom::SignalList::subsectionNames().join(u'\n') + u'\n');
    }
};

QTEST_GUILESS_MAIN(ClassroomCommandsTest)
#include "test_classroomcommands.moc"
