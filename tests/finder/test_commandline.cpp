// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "core/dataset.h"
#include "finder/commandline.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Runs the command-line search against a small data folder and checks what a caller of the program
// would see: the exit code, the text on the output stream and the text on the error stream. Found
// gives 0, nothing found 1, and text that cannot be searched 2. The table-driven test shares one
// folder, while the test of the notes writes its own because it deletes a file.
class CommandLineTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeFinderFixture(dir.path()));
    }

    void run_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // Just the start of the error text is compared; an empty value means that nothing at all
        // may be written there.
        QTest::addColumn<QString>("errStart");
        // A code prints three lines: the code, its flags joined by " / ", and the meaning.
        QTest::newRow("code") << "CC" << 0 << "CC\nC / 1 заменяющий\n" + ccMeaning + "\n"
                              << "";
        QTest::newRow("code with complement, in two words")
            << "cd 3" << 0
            << "CD3\nC / D / 3\n" + cdMeaning +
                   "\nДополнение из таблицы II: 3 — Водоотливные средства\n"
            << "";
        QTest::newRow("russian layout")
            << "ьфф" << 0 << "MAA\nM / A / 2 заменяющий\nПрошу срочной медицинской консультации.\n"
            << "";
        // Not found is an ordinary answer: its message goes to the output stream and only the exit
        // code, 1, tells it apart.
        QTest::newRow("code not found") << "CQ9" << 1 << "CQ9\nC / Q / 9\nСигнал CQ9 не найден.\n"
                                        << "";
        // The order of the lines is part of the check. LF comes last: its meaning has "трос" but
        // not "буксирный".
        QTest::newRow("words") << "буксирный трос" << 0
                               << "KN  Подайте буксирный трос.\n"
                                  "KK  Буксирный трос оборвался.\n"
                                  "KN1  Подайте буксирный трос с носа.\n"
                                  "LF  Вам следует прекратить травить трос.\n"
                               << "";
        QTest::newRow("words not found") << "гарпун" << 1 << "Ничего не найдено.\n"
                                         << "";
        QTest::newRow("text that looks like an option")
            << "--оборвался" << 0 << "KK  Буксирный трос оборвался.\n"
            << "";
        // The bad bytes separate the words, so the result equals that of "буксирный трос" and the
        // exit code stays 0, with a warning on the error stream.
        QTest::newRow("bytes not in UTF-8 between words")
            << QString::fromUtf8("буксирный\xff\xfeтрос") << 0
            << "KN  Подайте буксирный трос.\n"
               "KK  Буксирный трос оборвался.\n"
               "KN1  Подайте буксирный трос с носа.\n"
               "LF  Вам следует прекратить травить трос.\n"
            << "В тексте для поиска есть байты не в кодировке UTF-8";
        // Without the bad bytes no text is left to search for, so the same message now goes with
        // exit code 2 and an empty output.
        QTest::newRow("bytes not in UTF-8 only")
            << QString::fromUtf8("\xff\xfe") << 2 << ""
            << "В тексте для поиска есть байты не в кодировке UTF-8";
        QTest::newRow("blank text") << "  " << 2 << ""
                                    << "После --find не указан текст для поиска.";
        QTest::newRow("punctuation only") << "?!" << 2 << ""
                                          << "В тексте для поиска нет ни букв, ни цифр.";
    }
    void run()
    {
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errStart);
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        QCOMPARE(finder::runFind(text, dir.path(), outStream, errStream), exitCode);
        QCOMPARE(outText, out);
        QVERIFY2(errStart.isEmpty() ? errText.isEmpty() : errText.startsWith(errStart),
                 qPrintable(errText));
    }

    void notes()
    {
        QTemporaryDir other;
        // A separate folder, because removing the medical file from the shared one would break the
        // MAA row of run.
        QVERIFY(writeFinderFixture(other.path()));
        QVERIFY(QFile::remove(other.filePath(dataset::medicalFile)));
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        QString pasted;
        // Seven characters are added at a time, so the loop ends at 100002, long enough for the
        // query to be shortened.
        while (pasted.size() < 100000)
            pasted += QStringLiteral("буксир ");
        // Neither the missing file nor the shortened query counts as a failure: results are still
        // printed, the exit code is 0, and both notes go to the error stream.
        QCOMPARE(finder::runFind(pasted, other.path(), outStream, errStream), 0);
        QVERIFY(outText.startsWith(QStringLiteral("Z  ")));
        QVERIFY(errText.contains(QStringLiteral("medic.txt")));
        QVERIFY(errText.contains(QStringLiteral("Запрос сокращён")));
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
