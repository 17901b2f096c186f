// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/finder.h"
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

    void words()
    {
        const finder::FindOutcome tug = finder->find(u"буксир");
        QVERIFY(tug.results.size() > 10);
        QStringList codes;
        for (qsizetype i = 0; i < tug.results.size(); ++i) {
            const finder::SearchResult &result = tug.results[i];
            codes << result.entry->code;
            if (i == 0)
                continue;
            const finder::SearchResult &before = tug.results[i - 1];
            QVERIFY(before.wholeWords >= result.wholeWords);
            if (before.wholeWords == result.wholeWords)
                QVERIFY(before.entry->meaning.size() <= result.entry->meaning.size());
        }
        QCOMPARE(tug.results.first().wholeWords, 1);
        QVERIFY(codes.contains(QStringLiteral("Z")));
        // «да» is a word, though on the Russian layout it would be LF.
        QCOMPARE(finder->find(u"да").query.kind, finder::Query::Kind::Words);
        QVERIFY(finder->find(u"лоцман").found());
    }
};

QTEST_APPLESS_MAIN(RealDataTest)
#include "test_realdata.moc"
