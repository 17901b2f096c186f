// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/finder.h"
#include "finder/query.h"
#include "support/datafixture.h"

#include <QTest>

// A few queries against the data folder the build makes.
class RealDataTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<finder::Finder> finder;

private slots:
    void initTestCase()
    {
        finder = std::make_unique<finder::Finder>(realDataFolder());
        QCOMPARE(finder->unreadableFiles(), QStringList{});
    }

    void codes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hoist");
        QTest::addColumn<QString>("textStart");
        QTest::addColumn<QString>("textEnd");
        QTest::newRow("CC") << "CC"
                            << "C / 1 заменяющий"
                            << "Я (или указываемое судно) терплю"
                            << "(при необходимости дополнение из таблицы II).";
        QTest::newRow("MAA typed on the Russian layout")
            << "ЬФФ"
            << "M / A / 2 заменяющий"
            << "Прошу срочной медицинской консультации."
            << "консультации.";
        QTest::newRow("CD 3") << "cd 3"
                              << "C / D / 3"
                              << "Мне нужна помощь следующего рода"
                              << "Дополнение из таблицы II: 3 — Водоотливные средства";
        QTest::newRow("MQE32") << "MQE 32"
                               << "M / Q / E / 3 / 2"
                               << "Мой предположительный диагноз"
                               << "Дополнение из таблицы М-II: 32 — Гипертоническая болезнь";
        QTest::newRow("A with three digits") << "A090"
                                             << "A / 0 / 9 / 1 заменяющий"
                                             << "A с тремя цифрами"
                                             << "азимут или пеленг.";
        QTest::newRow("K1") << "K1"
                            << "K / 1"
                            << "K с одной цифрой"
                            << "Дополнение из таблицы I: 1 — Азбука Морзе флажками или руками";
        QTest::newRow("N") << "n"
                           << "N"
                           << "Нет (отрицательный ответ"
                           << "«NO».";
    }
    void codes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, hoist);
        QFETCH(QString, textStart);
        QFETCH(QString, textEnd);
        const finder::FindOutcome outcome = finder->find(typed);
        QVERIFY(outcome.found());
        QCOMPARE(finder::hoistTexts(outcome.resolution.hoist).join(QStringLiteral(" / ")), hoist);
        QVERIFY2(outcome.resolution.text.startsWith(textStart),
                 qPrintable(outcome.resolution.text));
        QVERIFY2(outcome.resolution.text.endsWith(textEnd), qPrintable(outcome.resolution.text));
    }

    // Real queries: how many signals they find and the first ones, the
    // single-letter signal before the others.
    void words_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("пожар") << "пожар" << 20 << QStringList{"J", "IV", "IT"};
        QTest::newRow("пожара: the same as пожар")
            << "пожара" << 20 << QStringList{"J", "IV", "IT"};
        QTest::newRow("буксир") << "буксир" << 85 << QStringList{"Z", "KG", "KI", "KF"};
        QTest::newRow("буксиром: the same as буксир")
            << "буксиром" << 85 << QStringList{"Z", "KG", "KI", "KF"};
        QTest::newRow("лоцмана") << "лоцмана" << 16 << QStringList{"H", "G", "P"};
        QTest::newRow("туман") << "туман" << 1 << QStringList{"XP"};
        // Signals without complement, then complements, then medical.
        QTest::newRow("врача") << "врача" << 10 << QStringList{"AN",  "AM",  "AL",  "ZW",  "BR2",
                                                               "BT2", "AN2", "AN1", "ZW1", "MVQ"};
        // «авар» is long enough to find «аварийный» too.
        QTest::newRow("аварии") << "аварии" << 32 << QStringList{"SB", "BJ", "AK"};
        QTest::newRow("ёлка") << "ёлка" << 0 << QStringList{};
        QTest::newRow("every word first") << "мне нужен буксир" << 103 << QStringList{"Z", "KF"};
        QTest::newRow("201 letters in one word")
            << QString(finder::queryCharLimit + 1, u'ж') << 0 << QStringList{};
    }
    void words()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        const finder::FindOutcome outcome = finder->find(typed);
        QCOMPARE(outcome.query.kind, finder::Query::Kind::Words);
        QStringList codes;
        for (const finder::SearchResult &result : outcome.results)
            codes << result.entry->code;
        QCOMPARE(codes.mid(0, first.size()), first);
        QCOMPARE(codes.size(), count);
    }

    void wordsAndCodes()
    {
        // «да» is a word, though on the Russian layout it would be LF.
        QCOMPARE(finder->find(u"да").query.kind, finder::Query::Kind::Words);
        QVERIFY(finder->find(u"лоцман").found());
        // Both readings of «СВ»: CD on the keys, CB by looks.
        const finder::FindOutcome both = finder->find(u"СВ");
        QCOMPARE(both.resolution.code, QStringLiteral("CD"));
        QCOMPARE(both.also.size(), 1);
        QCOMPARE(both.also.first().code, QStringLiteral("CB"));
        QVERIFY(both.also.first().found);
    }
};

QTEST_APPLESS_MAIN(RealDataTest)
#include "test_realdata.moc"
