// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"
#include "support/datafixture.h"

#include "core/complements.h"
#include "finder/finder.h"

#include <QTemporaryDir>
#include <QTest>

// Typed codes against a small data folder: the code taken, the hoist that
// flies, and the meaning shown.
class CodesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Built once for the whole run, so the rows of typedCode all ask the same finder and none may
    // depend on what an earlier row left behind. It is declared after dir, so it is destroyed
    // before the folder is removed.
    std::unique_ptr<finder::Finder> finder;

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes QTest skip the test functions, so no row runs
        // against a missing or half-written folder.
        QVERIFY(dir.isValid());
        QVERIFY(writeFinderFixture(dir.path()));
        // The data files have to be on disk before this line, as the finder is given the folder by
        // path and is asked about unreadable files straight away.
        finder = std::make_unique<finder::Finder>(dir.path());
        // With a file missing, the rows that expect "not found" could pass for the wrong reason;
        // this check rules that out.
        QVERIFY(finder->unreadableFiles().isEmpty());
    }

    void typedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("hoist");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        const QString s1 = QStringLiteral("1 заменяющий");
        const QString s2 = QStringLiteral("2 заменяющий");
        const QString s3 = QStringLiteral("3 заменяющий");
        // It starts with a line break because the table item is appended to a signal's meaning:
        // cdMeaning + tableII3 is the meaning, then the item on a line of its own.
        const QString tableII3 =
            QStringLiteral("\nДополнение из таблицы II: 3 — Водоотливные средства");
        // The message carries the code as the finder writes it, not as it was typed. QLatin1String
        // is enough because these codes hold only Latin letters and digits.
        const auto notFound = [](const char *code) {
            return QStringLiteral("Сигнал %1 не найден.").arg(QLatin1String(code));
        };

        QTest::newRow("two letters") << "CD"
                                     << "CD" << QStringList{"C", "D"} << true << cdMeaning;
        // The second C repeats the first flag of the hoist, so the first substitute flies in its
        // place, while the code itself stays CC.
        QTest::newRow("repeat flies as the first substitute")
            << "cc"
            << "CC" << QStringList{"C", s1} << true << ccMeaning;
        QTest::newRow("complement from table II")
            << "CD3"
            << "CD3" << QStringList{"C", "D", "3"} << true << cdMeaning + tableII3;
        QTest::newRow("blank inside")
            << "cd 3"
            << "CD3" << QStringList{"C", "D", "3"} << true << cdMeaning + tableII3;
        // The substitute takes the place of the second C, and the 9 differs from the flags before
        // it, so it flies as itself in third place.
        QTest::newRow("quoted table item")
            << "CC9"
            << "CC9" << QStringList{"C", s1, "9"} << true
            << ccMeaning + QStringLiteral("\nДополнение из таблицы II: 9 — Прочее, по усмотрению");
        QTest::newRow("table III cited without brackets")
            << "EB1"
            << "EB1" << QStringList{"E", "B", "1"} << true
            << QStringLiteral("Судно терпит бедствие (или дополнение из таблицы III).\n"
                              "Дополнение из таблицы III: 1 — Северо-восточное");
        QTest::newRow("table I") << "YO2"
                                 << "YO2" << QStringList{"Y", "O", "2"} << true
                                 << QStringLiteral("Я намерен установить связь посредством ... "
                                                   "(дополнение из таблицы I).\n"
                                                   "Дополнение из таблицы I: 2 — Мегафон");
        // KN1 has a meaning of its own, so the text is that line alone, with no table item added
        // to the meaning of KN.
        QTest::newRow("own line of a three-flag signal")
            << "KN1"
            << "KN1" << QStringList{"K", "N", "1"} << true
            << QStringLiteral("Подайте буксирный трос с носа.");
        // The typed letters are Cyrillic and are read by their keys, not their shapes: С shares a
        // key with C and В with D, so the code is CD although В looks like a Latin B.
        QTest::newRow("Russian layout") << "СВ"
                                        << "CD" << QStringList{"C", "D"} << true << cdMeaning;
        QTest::newRow("Russian layout with a digit")
            << "св3"
            << "CD3" << QStringList{"C", "D", "3"} << true << cdMeaning + tableII3;
        // Ь and Ф share keys with M and A, giving MAA. The last A repeats the second flag, so the
        // second substitute flies, not the first.
        QTest::newRow("medical, second substitute")
            << "ЬФФ"
            << "MAA" << QStringList{"M", "A", s2} << true
            << QStringLiteral("Прошу срочной медицинской консультации.");
        QTest::newRow("medical, lower case Russian layout")
            << "ьфф"
            << "MAA" << QStringList{"M", "A", s2} << true
            << QStringLiteral("Прошу срочной медицинской консультации.");
        // The blank is dropped and the two digits are looked up as one number, 32, yet they fly as
        // two separate flags.
        QTest::newRow("medical with two digits of М-II")
            << "MQE 32"
            << "MQE32" << QStringList{"M", "Q", "E", "3", "2"} << true
            << mqeMeaning + QStringLiteral("\nДополнение из таблицы М-II: 32 — Малярия");
        QTest::newRow("medical with two digits of М-I")
            << "mbf01"
            << "MBF01" << QStringList{"M", "B", "F", "0", "1"} << true
            << QStringLiteral("Поражённая часть тела: (дополнение из таблицы М-I).\n"
                              "Дополнение из таблицы М-I: 01 — Голова");
        QTest::newRow("single letter")
            << "N"
            << "N" << QStringList{"N"} << true << QStringLiteral("Значение флага N.");
        QTest::newRow("single letter Z") << "z"
                                         << "Z" << QStringList{"Z"} << true << zuluMeaning;
        QTest::newRow("letter with one digit")
            << "Z2"
            << "Z2" << QStringList{"Z", "2"} << true
            << QStringLiteral("Z с одной цифрой — вызов береговой станции.");
        // Substitutes count places among the digits and leave the letter out: in 1100 the second 1
        // repeats digit one and the second 0 repeats digit three. Counting Z as well would give
        // the second and fourth. Z2 has another meaning, so the number of digits selects the rule.
        QTest::newRow("the same letter with four digits")
            << "Z1100"
            << "Z1100" << QStringList{"Z", "1", s1, "0", s3} << true
            << QStringLiteral("Z с четырьмя цифрами — время по Гринвичу.");
        // The last 0 repeats the first digit of 090, hence the first substitute; the letter A is
        // not counted.
        QTest::newRow("three digits") << "A090"
                                      << "A090" << QStringList{"A", "0", "9", s1} << true
                                      << QStringLiteral("A с тремя цифрами — азимут или пеленг.");
        // In 240603 the second 0 repeats the third digit, so the third substitute flies and the
        // final 3 follows as itself. The rule names several counts, and six has to be recognised
        // at the end of its list.
        QTest::newRow("six digits, the last of a list")
            << "D240603"
            << "D240603" << QStringList{"D", "2", "4", "0", "6", s3, "3"} << true
            << QStringLiteral("D с двумя, четырьмя или шестью цифрами — дата.");
        QTest::newRow("one or several digits")
            << "R12345"
            << "R12345" << QStringList{"R", "1", "2", "3", "4", "5"} << true
            << QStringLiteral("R с одной или несколькими цифрами — расстояние в милях.");
        QTest::newRow("letter rule with a table")
            << "K1"
            << "K1" << QStringList{"K", "1"} << true
            << QStringLiteral(
                   "K с одной цифрой — связь посредством ... (дополнение из таблицы I).\n"
                   "Дополнение из таблицы I: 1 — Азбука Морзе флажками");

        // K with one digit has a rule, as K1 shows, but a table item that cannot be found makes
        // the whole code not found, instead of showing the rule without its item.
        QTest::newRow("digit not in the letter's table")
            << "K5"
            << "K5" << QStringList{"K", "5"} << false << notFound("K5");
        // The rule for A speaks of three digits, so two do not match it. The hoist is still given:
        // flags are worked out whether or not a meaning exists.
        QTest::newRow("count of digits the rule does not name")
            << "A12"
            << "A12" << QStringList{"A", "1", "2"} << false << notFound("A12");
        QTest::newRow("letter without a rule")
            << "B12"
            << "B12" << QStringList{"B", "1", "2"} << false << notFound("B12");
        QTest::newRow("unknown signal")
            << "CQ9"
            << "CQ9" << QStringList{"C", "Q", "9"} << false << notFound("CQ9");
        QTest::newRow("digit not in the table")
            << "CD5"
            << "CD5" << QStringList{"C", "D", "5"} << false << notFound("CD5");
        // CD cites table II, whose items take one digit, so 12 is neither looked up as a number
        // nor cut to its first digit.
        QTest::newRow("two digits to a general signal")
            << "CD12"
            << "CD12" << QStringList{"C", "D", "1", "2"} << false << notFound("CD12");
        QTest::newRow("signal citing no table")
            << "AB1"
            << "AB1" << QStringList{"A", "B", "1"} << false << notFound("AB1");
        // Tables cited by medical signals take two digits, so a lone 3 is refused although MQE32
        // is found.
        QTest::newRow("one digit to a medical table")
            << "MQE3"
            << "MQE3" << QStringList{"M", "Q", "E", "3"} << false << notFound("MQE3");
        QTest::newRow("medical line after the bound")
            << "MZZ"
            << "MZZ" << QStringList{"M", "Z", s2} << false << notFound("MZZ");
        // The substitutes fall as in Z1100, by place among the digits. Text made of digits alone
        // is still treated as a code, not as words to search for, and ends as not found.
        QTest::newRow("numerals only, substitutes")
            << "1100"
            << "1100" << QStringList{"1", s1, "0", s3} << false << notFound("1100");
    }
    void typedCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QStringList, hoist);
        QFETCH(bool, found);
        QFETCH(QString, text);
        const finder::FindOutcome outcome = finder->find(typed);
        // The kind is checked first: the resolution compared below belongs to text taken as a
        // code, so a wrong kind stops the row here with a clear cause.
        QCOMPARE(outcome.query.kind, finder::Query::Kind::Code);
        QCOMPARE(outcome.resolution.code, code);
        QCOMPARE(finder::hoistTexts(outcome.resolution.hoist), hoist);
        QCOMPARE(outcome.resolution.found, found);
        // The outcome's own answer has to agree with the resolution's when the text is a code.
        QCOMPARE(outcome.found(), found);
        QCOMPARE(outcome.resolution.text, text);
    }

    void citedTable_data()
    {
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("digits");
        QTest::newRow("I") << "... (дополнение из таблицы I)."
                           << "I"
                           << "tabl1.txt" << 1;
        QTest::newRow("II") << "(при необходимости дополнение из таблицы II)"
                            << "II"
                            << "tabl2.txt" << 1;
        QTest::newRow("III") << "или дополнение из таблицы III) находится"
                             << "III"
                             << "tabl3.txt" << 1;
        QTest::newRow("М-I") << "(дополнение из таблицы М-I)."
                             << "М-I"
                             << "tablM1.txt" << 2;
        // The meaning has a Latin M and the expected name a Cyrillic М: both spellings lead to the
        // same table, reported under one name.
        QTest::newRow("М-II, Latin M") << "(дополнение из таблицы M-II)"
                                       << "М-II"
                                       << "tablM2.txt" << 2;
        QTest::newRow("М-III") << "(дополнение из таблицы М-III), с эффектом."
                               << "М-III"
                               << "tablM3.txt" << 2;
        QTest::newRow("none") << "Мне нужен буксир."
                              << ""
                              << "" << 0;
        // IV begins with I, yet must not be taken for table I.
        QTest::newRow("no such table") << "(дополнение из таблицы IV)"
                                       << ""
                                       << "" << 0;
    }
    void citedTable()
    {
        QFETCH(QString, meaning);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(int, digits);
        const std::optional<complements::Table> table = complements::citedTable(meaning);
        // An empty name in the data stands for no table cited, so the result must hold a value
        // exactly when the name is not empty.
        QCOMPARE(table.has_value(), !name.isEmpty());
        if (table) {
            QCOMPARE(table->name, name);
            QCOMPARE(table->file, file);
            QCOMPARE(table->digits, digits);
        }
    }

    // The mend of the main window's third flag: the two-flag meaning, a line
    // break of its own, the table item.
    void complementedMeaning()
    {
        const QString crlf = QStringLiteral("\r\n");
        // value_or turns a missing result into an empty string, so a failure shows up as a failed
        // comparison instead of a read from an empty optional.
        QCOMPARE(complements::complementedMeaning(dir.path(), cdMeaning, u"3", crlf).value_or(""),
                 cdMeaning + crlf +
                     QStringLiteral("Дополнение из таблицы II: 3 — Водоотливные средства"));
        // The meaning cites table II, but a letter is not among its items, and an empty third flag
        // gives nothing either.
        QVERIFY(!complements::complementedMeaning(dir.path(), cdMeaning, u"A", crlf));
        QVERIFY(!complements::complementedMeaning(dir.path(), cdMeaning, u"", crlf));
        // The digit 3 worked with cdMeaning above, so here it is the meaning that yields no
        // complement; on the next line it is the folder that does not exist.
        QVERIFY(!complements::complementedMeaning(dir.path(), zuluMeaning, u"3", crlf));
        QVERIFY(!complements::complementedMeaning(dir.path() + "/missing", cdMeaning, u"3", crlf));
        // A medical table takes two digits, even where an item has one.
        QTemporaryDir loose;
        // This table does contain an item 1, so the refusal below can come only from the number of
        // digits and not from a failed lookup.
        QVERIFY(writeDataFile(loose.path(), QStringLiteral("tablM1.txt"),
                              {QStringLiteral("Таблица М-I"), QStringLiteral("1 — Голова")}));
        QVERIFY(!complements::complementedMeaning(
            loose.path(), QStringLiteral("(дополнение из таблицы М-I)"), u"1", crlf));
        // The number is matched whole: "3" is not the item "32".
        QVERIFY(!complements::tableItem(dir.path() + "/tablM2.txt", u"3"));
        // The item comes back as its whole line, number included, which is why the complement
        // texts read "32 — Малярия".
        QCOMPARE(complements::tableItem(dir.path() + "/tablM2.txt", u"32").value_or(""),
                 QStringLiteral("32 — Малярия"));
        // The title line is no item, even when it begins like one.
        QVERIFY(!complements::tableItem(dir.path() + "/tabl2.txt", u"Таблица дополнений II."));
    }
};

// No application object is created, so the finder and the complements have to work here without
// one.
QTEST_APPLESS_MAIN(CodesTest)
#include "test_codes.moc"
