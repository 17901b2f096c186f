// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bytesource.h"
#include "core/codetables.h"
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
    // Qt Test calls this once before the other slots and runs none of them if it fails. An
    // unreadable data file therefore shows up here and not as a row of wrong counts further down.
    void initTestCase()
    {
        // The member has the same name as the namespace. finder::Finder still works because a name
        // before :: is looked up among namespaces and types only, while finder-> means the member.
        finder = std::make_unique<finder::Finder>(realDataFolder());
        QCOMPARE(finder->unreadableFiles(), QStringList{});
    }

    // The text is checked by its start and its end, so the rows need not repeat the long middle.
    // Where a complement applies, the end comes from its table, which shows that the right line
    // was picked.
    void codes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hoist");
        QTest::addColumn<QString>("textStart");
        QTest::addColumn<QString>("textEnd");
        // A flag is hoisted once, so the second C is replaced by the first substitute, which
        // repeats the first flag.
        QTest::newRow("CC") << "CC"
                            << "C / 1 заменяющий"
                            << "Я (или указываемое судно) терплю"
                            << "(при необходимости дополнение из таблицы II).";
        // The Cyrillic letters are the keys of MAA. The second A repeats the second flag, hence
        // the second substitute. The expected end is a tail of the expected start, so a text of
        // just this sentence passes.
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
        // Substitutes count within the kind of flag they repeat: the last 0 repeats the first
        // digit flag, although that flag is second in the hoist. Here the digits are a value and
        // not a table complement.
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
        // Stops the row early when nothing is found, since the hoist and text below would then say
        // little about the cause.
        QVERIFY(outcome.found());
        QCOMPARE(finder::hoistTexts(outcome.resolution.hoist).join(QStringLiteral(" / ")), hoist);
        // QVERIFY2 prints the text that was really produced, which a bare condition would not
        // show.
        QVERIFY2(outcome.resolution.text.startsWith(textStart),
                 qPrintable(outcome.resolution.text));
        QVERIFY2(outcome.resolution.text.endsWith(textEnd), qPrintable(outcome.resolution.text));
    }

    // Real queries: how many signals they find and the first ones, the
    // single-letter signal before the others.
    void words_data()
    {
        // The counts belong to the present data files and have to be updated when signals are
        // added or reworded. The column "first" holds just the beginning of the result list.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("пожар") << "пожар" << 20 << QStringList{"J", "IV", "IT"};
        QTest::newRow("пожара: the same as пожар")
            << "пожара" << 20 << QStringList{"J", "IV", "IT"};
        QTest::newRow("буксир") << "буксир" << 86 << QStringList{"Z", "KG", "KI", "KF"};
        QTest::newRow("буксиром: the same as буксир")
            << "буксиром" << 86 << QStringList{"Z", "KG", "KI", "KF"};
        QTest::newRow("лоцмана") << "лоцмана" << 16 << QStringList{"H", "G", "P"};
        QTest::newRow("туман") << "туман" << 2 << QStringList{"XP"};
        // Signals without complement, then complements, then medical.
        QTest::newRow("врача") << "врача" << 10 << QStringList{"AN",  "AM",  "AL",  "ZW",  "BR2",
                                                               "BT2", "AN2", "AN1", "ZW1", "MVQ"};
        // «авар» is long enough to find «аварийный» too.
        QTest::newRow("аварии") << "аварии" << 33 << QStringList{"SB", "BJ", "AK"};
        QTest::newRow("ёлка") << "ёлка" << 0 << QStringList{};
        // A signal matching just one of the words is a result too, hence 104 against 86 for
        // «буксир» alone. Signals matching more of the words move up, so KF now follows Z
        // directly.
        QTest::newRow("every word first") << "мне нужен буксир" << 104 << QStringList{"Z", "KF"};
        // The signals of the Code first, then the tables without selectors.
        QTest::newRow("ледокол") << "ледокол" << 30 << QStringList{"WD", "WE", "WL", "WO"};
        // The text has the form of a code, but the query comes back as words with results, so
        // find() does not stop at a code that leads nowhere.
        QTest::newRow("MAYDAY, Latin but no code")
            << "MAYDAY" << 10 << QStringList{"EF", "EG", "FH"};
        QTest::newRow("бедствие") << "бедствие" << 50 << QStringList{"EL", "ED", "NC"};
        QTest::newRow("Альфа") << "Альфа" << 1 << QStringList{"A"};
        // One letter over the limit: the cut word is still searched as a word and finds nothing,
        // without an error.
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
        // mid() returns what there is when the list is shorter, so too few results fail the
        // comparison instead of reading past the end. The order is checked before the count, so a
        // failure names the codes.
        QCOMPARE(codes.mid(0, first.size()), first);
        QCOMPARE(codes.size(), count);
    }

    // The words of a table without selectors find every entry of it that
    // holds them, after the Code's own signals.
    void codeTables_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entries");
        const QString folder = realDataFolder();
        // The expected number is read from the table itself, so the row stays right when the table
        // grows. The cast to int is needed because the value must have the exact type of its
        // column.
        const int icebreaker = int(codetables::readIcebreakerSignals(
                                       DataInput::file(folder + u'/' + codetables::icebreakerFile))
                                       .size());
        // Unlike the icebreaker table, not every line counts here: just the signals marked as
        // distress are expected for «бедствие».
        int distress = 0;
        for (const codetables::DistressSignal &s : codetables::readDistressSignals(
                 DataInput::file(folder + u'/' + codetables::distressFile)))
            distress += s.distress ? 1 : 0;
        QTest::newRow("ледокол") << "ледокол" << icebreaker;
        QTest::newRow("бедствие") << "бедствие" << distress;
        QTest::newRow("Альфа") << "Альфа" << 1;
        QTest::newRow("MAYDAY") << "MAYDAY" << 1;
    }
    void codeTables()
    {
        QFETCH(QString, typed);
        QFETCH(int, entries);
        const finder::FindOutcome outcome = finder->find(typed);
        int fromTables = 0;
        // Turns false as soon as an ordinary signal follows an entry from a table. Ordinary,
        // table, table keeps it true; table, ordinary does not.
        bool tablesLast = true;
        for (const finder::SearchResult &result : outcome.results) {
            if (result.entry->fromCodeTable)
                ++fromTables;
            else if (fromTables > 0)
                tablesLast = false;
        }
        // If a table were read as empty, zero expected and zero found would agree. This keeps such
        // a row from passing.
        QVERIFY(entries > 0);
        QCOMPARE(fromTables, entries);
        QVERIFY(tablesLast);
    }

    // A code of the icebreaker table is shown with what it means there.
    void icebreakerBesideItsCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inTable");
        // The code is compared with the table as typed, so these rows need capitals without
        // blanks.
        QTest::newRow("A") << "A" << true;
        QTest::newRow("WM") << "WM" << true;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("AB") << "AB" << false;
    }
    // The table is read again here, apart from the finder, to get the expected meaning. For a code
    // outside the table that meaning stays empty.
    void icebreakerBesideItsCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, inTable);
        const finder::FindOutcome outcome = finder->find(typed);
        QVERIFY(outcome.resolution.found);
        QString fromIcebreaker;
        for (const codetables::IcebreakerSignal &s : codetables::readIcebreakerSignals(
                 DataInput::file(realDataFolder() + u'/' + codetables::icebreakerFile))) {
            if (s.code == typed)
                fromIcebreaker = s.fromIcebreaker;
        }
        // Checks the row against the table first: if the table gains or loses this code, the test
        // fails here and not in the comparisons of the outcome.
        QCOMPARE(!fromIcebreaker.isEmpty(), inTable);
        // For a code outside the table this holds through inTable alone, and the isEmpty()
        // comparison after it does the real check.
        QCOMPARE(outcome.icebreaker.contains(fromIcebreaker) && inTable, inTable);
        QCOMPARE(outcome.icebreaker.isEmpty(), !inTable);
    }

    // Follows the choice between words and codes through the real data. When a text has two known
    // readings, resolution holds the one by keys and also holds the other, resolved in the same
    // way.
    void wordsAndCodes()
    {
        // «да» is a word, though on the Russian layout it would be LF.
        QCOMPARE(finder->find(u"да").query.kind, finder::Query::Kind::Words);
        // Does not name the kind of query: it is enough that the word leads to something.
        QVERIFY(finder->find(u"лоцман").found());
        // Both readings of «СВ»: CD on the keys, CB by looks.
        const finder::FindOutcome both = finder->find(u"СВ");
        QCOMPARE(both.resolution.code, QStringLiteral("CD"));
        QCOMPARE(both.also.size(), 1);
        QCOMPARE(both.also.first().code, QStringLiteral("CB"));
        QVERIFY(both.also.first().found);
    }
};

// No application object is created, so code reached from these tests must not depend on one.
QTEST_APPLESS_MAIN(RealDataTest)
#include "test_realdata.moc"
