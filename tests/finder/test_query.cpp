// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/query.h"

#include <QSet>
#include <QTest>

using finder::Query;

// Checks how typed text turns into a finder::Query: a code, a list of words or nothing, with flags
// for text cut by a limit. A slot whose name ends in _data fills a table, and Qt Test then runs
// the slot of the same name without the suffix once for each row, fetching the columns by name.
// The known codes and whole words come from small sets handed over in a QueryContext, so no data
// file is read. The letter maps behind the Cyrillic readings are also tested directly. Query::Kind
// is declared as a metatype so that it can be a column type.
Q_DECLARE_METATYPE(Query::Kind)

class QueryTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row streams its values in the order of the columns and with their exact types. A row of
    // kind Code expects no words, and a row of kind Words expects an empty code.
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
        // HELLO is missing from the known set in parse() and is still read as a code: short Latin
        // text is not looked up at this stage, unlike the Cyrillic readings below.
        QTest::newRow("Latin, unknown to the data") << "hello" << code << "HELLO" << none << false;
        QTest::newRow("Latin, too long for a code")
            << "helloworld" << words << "" << QStringList{"helloworld"} << false;
        // On the Russian layout «С» shares a key with C and «В» with D, which gives CD. The
        // reading counts because CD is in the known set.
        QTest::newRow("Russian layout, capitals") << "СВ" << code << "CD" << none << false;
        QTest::newRow("Russian layout, lower case") << "ьфф" << code << "MAA" << none << false;
        QTest::newRow("Russian layout with digits") << "св 3" << code << "CD3" << none << false;
        // By keys «сет» gives CTN and by looks CET. Neither is a known code, so the text stays a
        // word.
        QTest::newRow("Russian layout, code unknown")
            << "сет" << words << "" << QStringList{"сет"} << false;
        // The keys of «да» give LF, which is a known code, but the whole-word lookup wins over it.
        QTest::newRow("a known code that is a whole word stays a word")
            << "да" << words << "" << QStringList{"да"} << false;
        // The key of «Я» gives the known code Z. The set of whole words holds «я» in lower case,
        // so the text has to be folded before it is looked up.
        QTest::newRow("single Cyrillic letter that is a word")
            << "Я" << words << "" << QStringList{"я"} << false;
        // «б» sits on a punctuation key, so the word has no reading as a code by keys.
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
        // The literal is split because a hex escape takes in as many hex digits as follow it:
        // written in one piece, the c and d after \x01 would become part of the escape.
        QTest::newRow("control characters count as blanks") << QStringLiteral("\x01"
                                                                              "cd\x07 3\x1b")
                                                            << code << "CD3" << none << false;
        QTest::newRow("control character between words")
            << QStringLiteral("трос\x0b"
                              "буксир")
            << words << "" << QStringList{"трос", "буксир"} << false;

        // Grows by 7 characters a step and stops at 100002, far past the character limit.
        QString pasted;
        while (pasted.size() < 100000)
            pasted += QStringLiteral("буксир ");
        // The word the limit cuts is kept as the start of a word.
        const QString cutWord = pasted.left(finder::queryCharLimit).section(u' ', -1);
        // The cut leaves the first (queryCharLimit mod 7) letters of «буксир» as the last word.
        // The row needs that remainder to be from 1 to 5: 0 would leave an empty cutWord, and 6
        // the full word again, which is dropped as a repeat. It must not be too short either,
        // since limits_data() has a row where two letters are left out.
        QTest::newRow("pasted text is cut")
            << pasted << words << "" << QStringList{"буксир", cutWord} << true;
        // The words differ in their last letter, because repeats would collapse into one. The
        // suffix stays within «а» to «я» while i is at most 31. The joined text has 7 *
        // (queryWordLimit + 1) - 1 characters, which has to fit queryCharLimit if the row is to
        // test the word limit alone.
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
        // LF and Z are the key readings of «да» and «я». Without them here, those rows would pass
        // even if the whole-word lookup were never made.
        const QSet<QString> known = {"CD", "CD3", "MAA", "LF", "Z"};
        const QSet<QString> wholeWords = {"да", "я"};
        // The lookups hold references to the two local sets, so the context must not be used after
        // this function returns.
        const finder::QueryContext context{
            [&known](const QString &c) { return known.contains(c); },
            [&wholeWords](const QString &w) { return wholeWords.contains(w); }};
        const Query query = finder::parseQuery(typed, context);
        // QCOMPARE leaves the function at the first mismatch, so a wrong kind is reported before
        // the fields that depend on it.
        QCOMPARE(query.kind, kind);
        QCOMPARE(query.code, code);
        QCOMPARE(query.words, words);
        QCOMPARE(query.capped, capped);
    }

    // The readings of a code typed in Cyrillic: on the keys of the Russian
    // layout and by the letters' looks.
    void readings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes"); // empty: words
        // The keys of «МАА» give VFF, which is not known, so the reading by looks is the one left.
        QTest::newRow("look-alike capitals") << "МАА" << QStringList{"MAA"};
        QTest::newRow("look-alike lower case") << "маа" << QStringList{"MAA"};
        QTest::newRow("look-alike mixed with Latin") << "СD3" << QStringList{"CD3"};
        // «Н» is the Y key and looks like H. Y1 is unknown and H1 is known.
        QTest::newRow("look-alike with a blank") << "Н 1" << QStringList{"H1"};
        QTest::newRow("both readings, keys first") << "СВ" << QStringList{"CD", "CB"};
        QTest::newRow("both readings, lower case") << "св" << QStringList{"CD", "CB"};
        QTest::newRow("keys only: the look-alike code is unknown") << "ьфф" << QStringList{"MAA"};
        // The key of «Т» gives N, which is left out of the known set so that T remains as the one
        // reading.
        QTest::newRow("looks only: the keys' code is unknown") << "Т" << QStringList{"T"};
        QTest::newRow("both readings the same code") << "С" << QStringList{"C"};
        // Both readings of «на», YF by keys and HA by looks, are in the known set, so the
        // whole-word lookup alone keeps it a word.
        QTest::newRow("a whole word stays a word") << "на" << QStringList{};
        // «Б» has neither a Latin letter on its key nor a Latin look-alike, and one such letter
        // rules out both readings.
        QTest::newRow("a letter not drawn like a Latin one") << "СБ" << QStringList{};
        QTest::newRow("look-alike code unknown") << "ХХХ" << QStringList{};
    }
    void readings()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        const QSet<QString> known = {"CD", "CB", "MAA", "CD3", "H1", "T", "C", "HA", "YF"};
        const QSet<QString> wholeWords = {"на"};
        const finder::QueryContext context{
            [&known](const QString &c) { return known.contains(c); },
            [&wholeWords](const QString &w) { return wholeWords.contains(w); }};
        const Query query = finder::parseQuery(typed, context);
        QCOMPARE(query.kind, codes.isEmpty() ? Query::Kind::Words : Query::Kind::Code);
        // The code comes first and the further readings follow it. For a row of words nothing is
        // prepended, so the comparison also proves that alsoCodes is empty.
        QStringList read = query.alsoCodes;
        if (query.kind == Query::Kind::Code)
            read.prepend(query.code);
        QCOMPARE(read, codes);
    }

    // The two strings pair up by index and must stay equally long: twelve capitals, then the same
    // twelve in lower case, which also map to Latin capitals. With the 21 letters checked below
    // they make up the 33 letters of the Russian alphabet.
    void lookAlikeLetters()
    {
        const QString cyrillic = QStringLiteral("АВЕКМНОРСТУХавекмнорстух");
        const QString latin = QStringLiteral("ABEKMHOPCTYXABEKMHOPCTYX");
        for (qsizetype i = 0; i < cyrillic.size(); ++i)
            QCOMPARE(finder::latinLookAlikeOf(cyrillic[i]), latin[i]);
        for (QChar c : QStringLiteral("БГДЖЗИЙЛПФЦЧШЩЪЫЬЭЮЯЁ"))
            QVERIFY2(finder::latinLookAlikeOf(c).isNull(), qPrintable(QString(c)));
    }

    // What is taken of a long or decomposed text.
    void limits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("capped");
        QTest::addColumn<bool>("lastWordCut");
        const QString longWord(finder::queryCharLimit + 1, u'ж');
        QTest::newRow("one word one letter too long")
            << longWord << QStringList{longWord.left(finder::queryCharLimit)} << true << true;
        const QString fullWord(finder::queryCharLimit, u'ж');
        QTest::newRow("one word at the limit")
            << fullWord << QStringList{fullWord} << false << false;
        // The text is longer than the limit, so it is capped, but the cut falls right after the
        // last letter of the first word and lastWordCut stays false.
        QTest::newRow("a word ending at the limit")
            << fullWord + QStringLiteral(" трос") << QStringList{fullWord} << true << false;
        // «трос» takes 4 characters, the marks queryCharLimit - 7 and the blank 1. That leaves
        // room for 2 of the 5 letters «ж», and so short a remnant is dropped instead of being
        // searched as the start of a word.
        QTest::newRow("a short cut word beside others is left out")
            << QStringLiteral("трос") + QString(finder::queryCharLimit - 7, u'!') +
                   QStringLiteral(" жжжжж")
            << QStringList{"трос"} << true << false;
        // The limit falls on the blank between two words: no word is cut.
        const QString shortWord(finder::queryCharLimit - 1, u'ж');
        QTest::newRow("a blank at the limit")
            << shortWord + QStringLiteral(" трос") << QStringList{shortWord} << true << false;
        QTest::newRow("blanks before the word do not count")
            << QString(5 * finder::queryCharLimit, u' ') + QStringLiteral("трос")
            << QStringList{"трос"} << false << false;
        QTest::newRow("blanks after the word do not count")
            << QStringLiteral("трос") + QString(5 * finder::queryCharLimit, u'\t')
            << QStringList{"трос"} << false << false;
        // The run shrinks to one blank before the limit is applied, so the text counts as 4 + 1 +
        // 6 = 11 characters.
        QTest::newRow("runs of blanks count as one")
            << QStringLiteral("трос") + QString(finder::queryCharLimit, u' ') +
                   QStringLiteral("буксир")
            << QStringList{"трос", "буксир"} << false << false;
        // Punctuation does count, unlike blanks. The marks use up the limit before «трос» is
        // reached, so the query is empty and capped at once.
        QTest::newRow("punctuation before the limit")
            << QString(finder::queryCharLimit + 1, u'!') + QStringLiteral("трос") << QStringList{}
            << true << false;
        // «й» sent as «и» and a combining breve, as some input methods do.
        QTest::newRow("decomposed letter composed")
            << QStringLiteral("вои\u0306ти") << QStringList{"войти"} << false << false;
        // Composing has to come before folding: «е» with the combining diaeresis becomes «ё», and
        // that becomes «е».
        QTest::newRow("decomposed ё composed, then folded")
            << QStringLiteral("зае\u0308м") << QStringList{"заем"} << false << false;
        // The replacement makes the text one character longer than the limit. It is not capped, so
        // the limit has to count characters after composing.
        QTest::newRow("decomposed letters at the limit")
            << QString(finder::queryCharLimit, u'ж').replace(0, 1, QStringLiteral("и\u0306"))
            << QStringList{QStringLiteral("й") + QString(finder::queryCharLimit - 1, u'ж')} << false
            << false;
    }
    void limits()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        QFETCH(bool, capped);
        QFETCH(bool, lastWordCut);
        // A default context supplies no lookups, and parseQuery() has to work without them. No row
        // here expects a code.
        const Query query = finder::parseQuery(typed, finder::QueryContext{});
        QCOMPARE(query.words, words);
        QCOMPARE(query.kind, words.isEmpty() ? Query::Kind::Empty : Query::Kind::Words);
        QCOMPARE(query.capped, capped);
        QCOMPARE(query.lastWordCut, lastWordCut);
    }

    // Each row lists the letters whose keys also hold a Latin letter, from left to right. Lower
    // case and capitals alike give Latin capitals.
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
        // A letter without a mapping would append a null character and not be skipped, so a gap in
        // the map fails the comparison.
        for (QChar c : cyrillic)
            mapped += finder::latinKeyOf(c);
        QCOMPARE(mapped, latin);
    }

    // These seven letters and the 26 of the three rows in russianKeys_data() cover the Russian
    // alphabet.
    void keysWithoutLatinLetter()
    {
        for (QChar c : QStringLiteral("хъжэбюё"))
            QVERIFY2(finder::latinKeyOf(c).isNull(), qPrintable(QString(c)));
    }
};

// Runs the tests without an application object. The moc output has to be included after the class
// because a Q_OBJECT class declared in a .cpp file has no header for it.
QTEST_APPLESS_MAIN(QueryTest)
#include "test_query.moc"
