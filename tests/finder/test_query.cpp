// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/query.h"

#include <QSet>
#include <QTest>

using finder::Query;

Q_DECLARE_METATYPE(Query::Kind)

class QueryTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Query::Kind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("capped");
        const auto code = Query::Kind::Code;
        const auto words = Query::Kind::Words;
        const auto empty = Query::Kind::Empty;
        const QStringList none;

        QTest::newRow("capitals") << "CD3" << code << "CD3" << none << false;
        QTest::newRow("lower case, blank") << "cd 3" << code << "CD3" << none << false;
        QTest::newRow("medical, blank") << "MQE 32" << code << "MQE32" << none << false;
        QTest::newRow("one letter") << "n" << code << "N" << none << false;
        QTest::newRow("D with six digits") << "d123456" << code << "D123456" << none << false;
        QTest::newRow("Latin, unknown to the data") << "hello" << code << "HELLO" << none << false;
        QTest::newRow("Latin, too long for a code")
            << "helloworld" << words << "" << QStringList{"helloworld"} << false;
        QTest::newRow("Russian layout, capitals") << "СВ" << code << "CD" << none << false;
        QTest::newRow("Russian layout, lower case") << "ьфф" << code << "MAA" << none << false;
        QTest::newRow("Russian layout with digits") << "св 3" << code << "CD3" << none << false;
        QTest::newRow("Russian layout, code unknown")
            << "сет" << words << "" << QStringList{"сет"} << false;
        QTest::newRow("a known code that is a whole word stays a word")
            << "да" << words << "" << QStringList{"да"} << false;
        QTest::newRow("single Cyrillic letter that is a word")
            << "Я" << words << "" << QStringList{"я"} << false;
        QTest::newRow("a word with keys holding no Latin letter")
            << "буксир" << words << "" << QStringList{"буксир"} << false;
        QTest::newRow("case and ё folded")
            << "Буксир ЁЛКА" << words << "" << QStringList{"буксир", "елка"} << false;
        QTest::newRow("punctuation splits words")
            << "трос,буксир!" << words << "" << QStringList{"трос", "буксир"} << false;
        QTest::newRow("a word once") << "трос трос" << words << "" << QStringList{"трос"} << false;
        QTest::newRow("Latin and Cyrillic mixed")
            << "cd буксир" << words << "" << QStringList{"cd", "буксир"} << false;
        QTest::newRow("only blanks") << "   \t " << empty << "" << none << false;
        QTest::newRow("only punctuation") << "+++" << empty << "" << none << false;
        QTest::newRow("control characters count as blanks") << QStringLiteral("\x01"
                                                                              "cd\x07 3\x1b")
                                                            << code << "CD3" << none << false;
        QTest::newRow("control character between words")
            << QStringLiteral("трос\x0b"
                              "буксир")
            << words << "" << QStringList{"трос", "буксир"} << false;

        QString pasted;
        while (pasted.size() < 100000)
            pasted += QStringLiteral("буксир ");
        QTest::newRow("pasted text is cut")
            << pasted << words << "" << QStringList{"буксир"} << true;
        QStringList many;
        for (int i = 0; i < finder::queryWordLimit + 1; ++i)
            many << QStringLiteral("слово") + QChar(u'а' + i);
        QTest::newRow("more words than taken")
            << many.join(u' ') << words << "" << many.mid(0, finder::queryWordLimit) << true;
    }
    void parse()
    {
        QFETCH(QString, typed);
        QFETCH(Query::Kind, kind);
        QFETCH(QString, code);
        QFETCH(QStringList, words);
        QFETCH(bool, capped);
        const QSet<QString> known = {"CD", "CD3", "MAA", "LF", "Z"};
        const QSet<QString> wholeWords = {"да", "я"};
        const finder::QueryContext context{
            [&known](const QString &c) { return known.contains(c); },
            [&wholeWords](const QString &w) { return wholeWords.contains(w); }};
        const Query query = finder::parseQuery(typed, context);
        QCOMPARE(query.kind, kind);
        QCOMPARE(query.code, code);
        QCOMPARE(query.words, words);
        QCOMPARE(query.capped, capped);
    }

    void russianKeys_data()
    {
        QTest::addColumn<QString>("cyrillic");
        QTest::addColumn<QString>("latin");
        // The full rows of letter keys.
        QTest::newRow("upper row") << "йцукенгшщз"
                                   << "QWERTYUIOP";
        QTest::newRow("middle row") << "фывапролд"
                                    << "ASDFGHJKL";
        QTest::newRow("lower row") << "ячсмить"
                                   << "ZXCVBNM";
        QTest::newRow("capitals") << "ЯЧСМИТЬ"
                                  << "ZXCVBNM";
    }
    void russianKeys()
    {
        QFETCH(QString, cyrillic);
        QFETCH(QString, latin);
        QString mapped;
        for (QChar c : cyrillic)
            mapped += finder::latinKeyOf(c);
        QCOMPARE(mapped, latin);
    }

    void keysWithoutLatinLetter()
    {
        for (QChar c : QStringLiteral("хъжэбюё"))
            QVERIFY2(finder::latinKeyOf(c).isNull(), qPrintable(QString(c)));
    }
};

QTEST_APPLESS_MAIN(QueryTest)
#include "test_query.moc"
