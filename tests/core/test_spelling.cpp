// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/flagcatalogue.h"
#include "core/spelling.h"

#include <QSet>
#include <QTest>

// The hoists as the selector texts of their flags, hoists parted by " | ".
static QString texts(const QList<spelling::Hoist> &hoists)
{
    QStringList parts;
    for (const spelling::Hoist &h : hoists) {
        QStringList flags;
        for (int index : h.flags)
            flags.append(flagEntry(index).selectorItem);
        parts.append(flags.join(u' '));
    }
    return parts.join(QStringLiteral(" | "));
}

// Qt Test pairs each slot with the _data slot of the same name and runs it once a row; a row's
// values must follow the order of its addColumn calls.
class SpellingTest : public QObject
{
    Q_OBJECT

private slots:
    void spelt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hoists");
        // The substitutes as their selector texts say them.
        const QString s1 = flagEntry(37).selectorItem;
        // The number of a substitute is the place in the hoist of the flag it repeats, not a count
        // of the repeats so far.
        const QString s2 = flagEntry(38).selectorItem;
        const QString s3 = flagEntry(39).selectorItem;
        QTest::newRow("six characters: a full hoist and one more")
            << "KRYU71" << QStringLiteral("K R Y U 7 | 1");
        QTest::newRow("one letter four times")
            << "AAAA" << QStringLiteral("A %1 %2 %3").arg(s1, s2, s3);
        // The fifth A finds all three substitutes used, so it opens a new hoist, where the letter
        // flag itself is free again.
        QTest::newRow("five times: no substitute left")
            << "AAAAA" << QStringLiteral("A %1 %2 %3 | A").arg(s1, s2, s3);
        QTest::newRow("a repeat") << "CC" << QStringLiteral("C %1").arg(s1);
        // The second 1 repeats place one and takes the first substitute; the second 0 repeats the
        // 0 at place three and takes the third, leaving the second unused.
        QTest::newRow("numerals: first and third substitute")
            << "1100" << QStringLiteral("1 %1 0 %2").arg(s1, s3);
        QTest::newRow("words start hoists, case does not matter")
            << "kryu 71" << QStringLiteral("K R Y U | 7 1");
        QTest::newRow("blanks outside and between") << "  CD \t 3 " << QStringLiteral("C D | 3");
        // Long words break after five flags, while in 1921 the last 1 repeats the first flag of
        // its own hoist only.
        QTest::newRow("forty characters")
            << "ADMIRAL KRUZENSHTERN SEDOV 1921 MIR 1987"
            << QStringLiteral("A D M I R | A L | K R U Z E | N S H T E | R N | S E D O V | "
                              "1 9 2 %1 | M I R | 1 9 8 7")
                   .arg(s1);
    }
    void spelt()
    {
        QFETCH(QString, text);
        QFETCH(QString, hoists);
        const spelling::Spelling result = spelling::spell(text);
        QVERIFY(result.ok());
        QCOMPARE(texts(result.hoists), hoists);
        // Every hoist could fly: a set holds one flag of each kind.
        QString spelt;
        for (const spelling::Hoist &h : result.hoists) {
            QVERIFY(h.flags.size() <= spelling::maxFlagsPerHoist);
            QCOMPARE(QSet<int>(h.flags.begin(), h.flags.end()).size(), h.flags.size());
            // A substitute counts as the character it stands for, so the hoist of AAAA has four
            // flags and the characters AAAA.
            QCOMPARE(h.flags.size(), h.characters.size());
            spelt += h.characters;
        }
        QCOMPARE(spelt, text.toUpper().remove(u' ').remove(u'\t'));
        // Breaks inside a word must leave no blank and breaks between words exactly one: KRYU71
        // comes back unparted, "  CD \t 3 " as "CD 3".
        QCOMPARE(spelling::textOf(result.hoists), text.simplified().toUpper());
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("characters");
        const auto longest = QString(spelling::maxTextLength, u'A');
        QTest::newRow("empty") << "" << int(spelling::Problem::Empty) << "";
        QTest::newRow("blanks only") << " \t " << int(spelling::Problem::Empty) << "";
        QTest::newRow("one too long") << longest + u'B' << int(spelling::Problem::TooLong) << "";
        QTest::newRow("Cyrillic") << QStringLiteral("КРЮ71") << int(spelling::Problem::Unspellable)
                                  << QStringLiteral("КРЮ");
        // The hyphen occurs twice but is reported once, at its first place, and the spellable A, B
        // and C are left out.
        QTest::newRow("each named once, in order")
            << "AB-C!-" << int(spelling::Problem::Unspellable) << "-!";
        QTest::newRow("a Latin letter with a mark")
            << QStringLiteral("ÄB") << int(spelling::Problem::Unspellable) << QStringLiteral("Ä");
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(QString, characters);
        const spelling::Spelling result = spelling::spell(text);
        QCOMPARE(int(result.problem), problem);
        // One bad character refuses the whole text; no partial spelling comes back.
        QVERIFY(result.hoists.isEmpty());
        QCOMPARE(result.refused, characters);
        const QString said = spelling::problemText(result);
        QVERIFY(!said.isEmpty());
        // Rows without refused characters skip this loop, so for them the message need only be
        // non-empty.
        for (QChar c : characters)
            QVERIFY2(said.contains(QStringLiteral("«") + c + QStringLiteral("»")),
                     qPrintable(said));
    }

    void longestTextIsSpelt()
    {
        // The greatest length is itself allowed, the other side of the "one too long" row.
        QVERIFY(spelling::spell(QString(spelling::maxTextLength, u'Q')).ok());
    }
};

QTEST_APPLESS_MAIN(SpellingTest)
#include "test_spelling.moc"
