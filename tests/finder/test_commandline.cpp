// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "core/dataset.h"
#include "finder/commandline.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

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
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("errStart");
        QTest::newRow("code") << QStringList{"--find", "CC"} << 0
                              << "CC\nC / 1 заменяющий\n" + ccMeaning + "\n"
                              << "";
        QTest::newRow("code with complement, in two arguments")
            << QStringList{"--find", "cd", "3"} << 0
            << "CD3\nC / D / 3\n" + cdMeaning +
                   "\nДополнение из таблицы II: 3 — Водоотливные средства\n"
            << "";
        QTest::newRow("option with its text")
            << QStringList{"--find=ьфф"} << 0
            << "MAA\nM / A / 2 заменяющий\nПрошу срочной медицинской консультации.\n"
            << "";
        QTest::newRow("code not found")
            << QStringList{"--find", "CQ9"} << 1 << "CQ9\nC / Q / 9\nСигнал CQ9 не найден.\n"
            << "";
        QTest::newRow("words") << QStringList{"--find", "буксирный", "трос"} << 0
                               << "KN  Подайте буксирный трос.\n"
                                  "KK  Буксирный трос оборвался.\n"
                                  "KN1  Подайте буксирный трос с носа.\n"
                               << "";
        QTest::newRow("words not found")
            << QStringList{"--find", "гарпун"} << 1 << "Ничего не найдено.\n"
            << "";
        QTest::newRow("text that looks like an option")
            << QStringList{"--find", "--подать", "буксир"} << 0
            << "KL  Прошу подать буксир с кормы.\n"
            << "";
        QTest::newRow("no text") << QStringList{"--find"} << 2 << ""
                                 << "После --find не указан текст для поиска.";
        QTest::newRow("blank text") << QStringList{"--find", "  "} << 2 << ""
                                    << "После --find не указан текст для поиска.";
        QTest::newRow("punctuation only") << QStringList{"--find", "?!"} << 2 << ""
                                          << "В тексте для поиска нет ни букв, ни цифр.";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                        << "Неизвестный параметр: --frobnicate";
        QTest::newRow("nothing asked") << QStringList{} << 2 << ""
                                       << "Не указан параметр --find.";
    }
    void run()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errStart);
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        QCOMPARE(finder::runFind(arguments, dir.path(), outStream, errStream), exitCode);
        QCOMPARE(outText, out);
        QVERIFY2(errStart.isEmpty() ? errText.isEmpty() : errText.startsWith(errStart),
                 qPrintable(errText));
        // A usage error shows how to call the program.
        QCOMPARE(errText.contains(QStringLiteral("--find ТЕКСТ")), exitCode == finder::exitUsage);
    }

    void help()
    {
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        QCOMPARE(finder::runFind({"--help"}, dir.path(), outStream, errStream), 0);
        QVERIFY(outText.startsWith(QStringLiteral("Использование:")));
        QVERIFY(outText.contains(QStringLiteral("kryu71 --find ТЕКСТ")));
        QVERIFY(outText.contains(QStringLiteral("0 — найдено, 1 — ничего не найдено, 2 — ошибка")));
        QVERIFY(errText.isEmpty());
    }

    void notes()
    {
        QTemporaryDir other;
        QVERIFY(writeFinderFixture(other.path()));
        QVERIFY(QFile::remove(other.filePath(dataset::medicalFile)));
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        QString pasted;
        while (pasted.size() < 100000)
            pasted += QStringLiteral("буксир ");
        QCOMPARE(finder::runFind({"--find", pasted}, other.path(), outStream, errStream), 0);
        QVERIFY(outText.startsWith(QStringLiteral("Z  ")));
        QVERIFY(errText.contains(QStringLiteral("medic.txt")));
        QVERIFY(errText.contains(QStringLiteral("Запрос сокращён")));
    }

    void wantsCommandLine_data()
    {
        QTest::addColumn<QByteArrayList>("argv");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("window") << QByteArrayList{"kryu71"} << false;
        QTest::newRow("find") << QByteArrayList{"kryu71", "--find", "CC"} << true;
        QTest::newRow("find with text") << QByteArrayList{"kryu71", "--find=CC"} << true;
        QTest::newRow("help") << QByteArrayList{"kryu71", "--help"} << true;
        QTest::newRow("short help") << QByteArrayList{"kryu71", "-h"} << true;
        QTest::newRow("a toolkit option") << QByteArrayList{"kryu71", "-platform", "xcb"} << false;
        QTest::newRow("look-alike") << QByteArrayList{"kryu71", "--finder"} << false;
    }
    void wantsCommandLine()
    {
        QFETCH(QByteArrayList, argv);
        QFETCH(bool, wanted);
        std::vector<char *> pointers;
        for (QByteArray &argument : argv)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        QCOMPARE(finder::wantsCommandLine(int(argv.size()), pointers.data()), wanted);
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
