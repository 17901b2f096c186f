// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"
#include "support/datafixture.h"

#include "core/dataset.h"
#include "finder/finder.h"
#include "finder/resultdelegate.h"
#include "finder/signalindex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the word search from files to shown text: which signals a query finds, in what order,
// which parts of a meaning are marked and how damaged data files are handled. A small fixture is
// written to a temporary folder once and searched through one shared Finder, and tests that need
// damaged or special files write their own folder. Ranking is also tested without files, on
// results built by hand. Most comparisons reduce the results to their codes in order, so a wrong
// rank fails just as a missing signal does.
QStringList codesOf(const QList<finder::SearchResult> &results)
{
    QStringList codes;
    for (const finder::SearchResult &result : results)
        codes << result.entry->code;
    return codes;
}

} // namespace

class SearchTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir and so destroyed before it: the folder outlives the finder that was made
    // on it.
    std::unique_ptr<finder::Finder> finder;

private slots:
    // The fixture has to be on disk before the Finder is made on its folder. A failed write stops
    // the whole run here.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeFinderFixture(dir.path()));
        finder = std::make_unique<finder::Finder>(dir.path());
    }

    void ranked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // The single letter first, then the signals without complement by
        // the share of the meaning matched, then the complement.
        const QStringList tug{"Z", "KJ", "KN", "KK", "KM", "KL", "KN1"};
        QTest::newRow("single letter, by share, complement last") << "буксир" << tug;
        QTest::newRow("case does not matter") << "БУКСИР" << tug;
        QTest::newRow("a word form finds its stem's words") << "буксиром" << tug;
        // The same seven signals as in tug, in another order: KJ falls behind KN, KK and KM. The
        // share depends on how much of a meaning the typed text covers, so a shorter beginning of
        // the word can rank the same signals differently.
        QTest::newRow("a word being typed")
            << "букс" << QStringList{"Z", "KN", "KK", "KM", "KJ", "KL", "KN1"};
        // The longer word «буксирный» no longer finds Z, KJ, KM and KL, which «буксир» does. LF
        // comes in through «трос» alone, after the signals that match both words.
        QTest::newRow("matches of every word first")
            << "буксирный трос" << QStringList{"KN", "KK", "KN1", "LF"};
        // KN, KL and KN1 match both words. KN1 is a complement and still stands before the single
        // letter Z, because the number of matched words is compared before the group.
        QTest::newRow("every word first, then by group")
            << "буксир подать" << QStringList{"KN", "KL", "KN1", "Z", "KJ", "KK", "KM"};
        // LA matches both words. EB matches «судно» and MQE «мое», as the next two rows show, and
        // with one word each the general signal stands before the medical one.
        QTest::newRow("ё is е") << "мое судно" << QStringList{"LA", "EB", "MQE"};
        QTest::newRow("е finds ё, capitals") << "МОЁ" << QStringList{"LA", "MQE"};
        QTest::newRow("a short stem finds its own forms only")
            << "судна" << QStringList{"LA", "EB"};
        // «на» lifts KM, the signal that holds it as well, to the top. The others are there for
        // «буксир».
        QTest::newRow("a stop word alone makes no result")
            << "на буксир" << QStringList{"KM", "Z", "KJ", "KN", "KK", "KL", "KN1"};
        QTest::newRow("a stop word matches itself only") << "на" << QStringList{"KM"};
        QTest::newRow("stop words only") << "я вас" << QStringList{"KM"};
        // «сир» is the end of «буксир», and a match has to begin where a word begins.
        QTest::newRow("a word's start only") << "сир" << QStringList{};
        QTest::newRow("medical meanings") << "консульт" << QStringList{"MAA"};
        QTest::newRow("no line after the bound") << "границей" << QStringList{};
        QTest::newRow("word not in any meaning") << "гарпун" << QStringList{};
    }
    void ranked()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        const finder::FindOutcome outcome = finder->find(typed);
        QCOMPARE(outcome.query.kind, finder::Query::Kind::Words);
        QCOMPARE(codesOf(outcome.results), codes);
        // For a query of words, found() has to agree with the result list being non-empty.
        QCOMPARE(outcome.found(), !codes.isEmpty());
    }

    // The order of two results: rankedBefore(a, b) and never both ways.
    void ranking_data()
    {
        // Sections travel through the table as int and are cast back in ranking(). In most rows b
        // covers more of the meaning, so a wins by the rule named in the row and not by its share.
        // A subsection of -1 means none.
        QTest::addColumn<QString>("codeA");
        QTest::addColumn<int>("sectionA"); // dataset::Section
        QTest::addColumn<int>("subsectionA");
        QTest::addColumn<int>("matchedA");
        QTest::addColumn<int>("coveredA");
        QTest::addColumn<QString>("codeB");
        QTest::addColumn<int>("sectionB");
        QTest::addColumn<int>("subsectionB");
        QTest::addColumn<int>("matchedB");
        QTest::addColumn<int>("coveredB");
        QTest::addColumn<bool>("aFirst");
        const int letter = int(dataset::Section::SingleLetter);
        const int general = int(dataset::Section::General);
        const int medical = int(dataset::Section::Medical);
        // The two medical subsections, in the table's order.
        const int askHelp = dataset::generalSubsectionCount;
        // The medical subsections are numbered on from the general ones, so the second is one
        // above generalSubsectionCount.
        const int advice = dataset::generalSubsectionCount + 1;
        // Z has the better group and the larger share, 20 against 6, and still loses to two
        // matched words against one.
        QTest::newRow("more words matched first, over the group")
            << "KF" << general << -1 << 2 << 6 << "Z" << letter << -1 << 1 << 20 << true;
        QTest::newRow("single letter before a two-flag signal")
            << "J" << letter << -1 << 1 << 1 << "IT" << general << -1 << 1 << 20 << true;
        // Both entries have the same section, subsection and meaning, so the digit at the end of
        // AN1 is what marks it as a complement.
        QTest::newRow("without complement before a complement")
            << "ZW" << general << -1 << 1 << 1 << "AN1" << general << -1 << 1 << 20 << true;
        QTest::newRow("a complement before a medical signal")
            << "ZW1" << general << -1 << 1 << 1 << "MAA" << medical << askHelp << 1 << 20 << true;
        QTest::newRow("medical by subsection") << "MPR" << medical << askHelp << 1 << 1 << "MQB"
                                               << medical << advice << 1 << 20 << true;
        // -1 has to sort after the real subsections. Comparing the plain numbers would put MAB
        // first.
        QTest::newRow("a medical signal of no subsection last")
            << "MQB" << medical << advice << 1 << 1 << "MAB" << medical << -1 << 1 << 20 << true;
        // 11 of 40 letters against 10 of 40. By code KK would come first, so the row shows that
        // the share is compared before the code.
        QTest::newRow("the larger share first")
            << "KN" << general << -1 << 1 << 11 << "KK" << general << -1 << 1 << 10 << true;
        QTest::newRow("equal share: by code")
            << "KK" << general << -1 << 1 << 10 << "KN" << general << -1 << 1 << 10 << true;
    }
    void ranking()
    {
        QFETCH(QString, codeA);
        QFETCH(int, sectionA);
        QFETCH(int, subsectionA);
        QFETCH(int, matchedA);
        QFETCH(int, coveredA);
        QFETCH(QString, codeB);
        QFETCH(int, sectionB);
        QFETCH(int, subsectionB);
        QFETCH(int, matchedB);
        QFETCH(int, coveredB);
        QFETCH(bool, aFirst);
        // Meanings of the same length: the share is the covered count.
        const QString meaning(40, u'ж');
        const finder::IndexEntry entryA{codeA, meaning, meaning, dataset::Section(sectionA),
                                        subsectionA};
        const finder::IndexEntry entryB{codeB, meaning, meaning, dataset::Section(sectionB),
                                        subsectionB};
        // A result points to its entry and does not own it, so both entries have to outlive the
        // results.
        finder::SearchResult a{&entryA, {}, matchedA, 0, coveredA};
        finder::SearchResult b{&entryB, {}, matchedB, 0, coveredB};
        QCOMPARE(finder::rankedBefore(a, b), aFirst);
        // The reverse must be false for the same pair. An order that said yes both ways could not
        // be used for sorting.
        QCOMPARE(finder::rankedBefore(b, a), !aFirst);
    }

    // The share compares the covered part with the meaning's length.
    void rankingShare()
    {
        // The short meaning has 6 of 20 letters covered, a share of 0.30, the long one 8 of 30,
        // about 0.27. KN wins although fewer letters are covered and its code comes later, so
        // neither the bare count nor the code can have decided.
        const finder::IndexEntry shortEntry{"KN", QString(20, u'ж'), {}, dataset::Section::General};
        const finder::IndexEntry longEntry{"KK", QString(30, u'ж'), {}, dataset::Section::General};
        const finder::SearchResult shortResult{&shortEntry, {}, 1, 0, 6};
        const finder::SearchResult longResult{&longEntry, {}, 1, 0, 8};
        QVERIFY(finder::rankedBefore(shortResult, longResult));
        QVERIFY(!finder::rankedBefore(longResult, shortResult));
    }

    // Checks what the search records about a match and how it is shown. In the meaning «Подайте»
    // takes places 0 to 6, «буксирный» starts at 8 and «трос» at 18. The ranges follow the
    // meaning, although «трос» is typed first.
    void marks()
    {
        const finder::FindOutcome outcome = finder->find(u"трос буксир");
        const finder::SearchResult &first = outcome.results.first(); // "Подайте буксирный трос."
        QCOMPARE(first.entry->code, QStringLiteral("KN"));
        QCOMPARE(first.matchedWords, 2);
        QCOMPARE(first.wholeWords, 1); // «трос»; «буксирный» only starts with «буксир»
        QCOMPARE(first.ranges.size(), 2);
        QCOMPARE(first.ranges[0].start, 8);
        QCOMPARE(first.ranges[0].length, 6);
        QCOMPARE(first.ranges[1].start, 18);
        QCOMPARE(first.ranges[1].length, 4);
        // The mark on «буксир» ends inside the word, so the ending «ный» has to follow outside the
        // markup, without a blank.
        QCOMPARE(ResultDelegate::richText(first),
                 QStringLiteral("<b>KN</b> — Подайте <b><u>буксир</u></b>ный <b><u>трос</u></b>."));
        // Two words matching the same place mark it once; a word of the
        // typed word's stem is marked whole.
        const finder::FindOutcome overlap = finder->find(u"букс буксирн");
        // The typed pieces have 4 and 7 letters, but the single range covers the 9 letters of
        // «буксирный». Two ranges over the same place would nest or repeat the markup.
        QCOMPARE(overlap.results.first().ranges.size(), 1);
        QCOMPARE(overlap.results.first().ranges.first().length, 9);
    }

    // The match stands between angle brackets that belong to the data. They and the ampersand have
    // to come out escaped, while the tags around the match and the code stay real markup. Escaping
    // must not shift the marked place either.
    void markupEscaped()
    {
        QTemporaryDir other;
        // This folder gets just the one file, and the search has to work without the others.
        QVERIFY(writeDataFile(other.path(), dataset::generalFile,
                              {codeLine("AB", "Сигнал <b>трос</b> & буксир")}));
        const finder::Finder small(other.path());
        const finder::FindOutcome outcome = small.find(u"трос");
        QCOMPARE(outcome.results.size(), 1);
        QCOMPARE(ResultDelegate::richText(outcome.results.first()),
                 QStringLiteral("<b>AB</b> — Сигнал &lt;b&gt;<b><u>трос</u></b>&lt;/b&gt; &amp; "
                                "буксир"));
    }

    void badInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("capped");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("only blanks") << "    " << true << false << QStringList{};
        QTest::newRow("nothing") << "" << true << false << QStringList{};
        QTest::newRow("control characters only")
            << QStringLiteral("\x01\x02\x1f\x7f") << true << false << QStringList{};
        // The length is given because the text holds a null character, at which a plain literal
        // would end: 6 letters, 3 control characters and 4 letters make 13. The controls separate
        // the words, so signals with both «трос» and «буксир» lead.
        QTest::newRow("control characters in words")
            << QStringView(u"буксир\x01\x00\x1bтрос", 13).toString() << false << false
            << QStringList{"KN", "KK", "KN1", "Z", "KJ", "KM", "KL", "LF"};
        // 10 characters and then 9 at a time reach exactly 100000. The codes are those of «мое
        // судно» in ranked_data(), so the words at the start survive the cut and the repeated one
        // adds no result.
        QString pasted = QStringLiteral("мое судно ");
        while (pasted.size() < 100000)
            pasted += QStringLiteral("дрейфует ");
        QTest::newRow("pasted 100000 characters")
            << pasted << false << true << QStringList{"LA", "EB", "MQE"};
    }
    void badInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, empty);
        QFETCH(bool, capped);
        QFETCH(QStringList, codes);
        const finder::FindOutcome outcome = finder->find(typed);
        QCOMPARE(outcome.query.kind == finder::Query::Kind::Empty, empty);
        QCOMPARE(outcome.query.capped, capped);
        // Holds for each row, whether or not its text was capped.
        QVERIFY(outcome.query.words.size() <= finder::queryWordLimit);
        QCOMPARE(codesOf(outcome.results), codes);
    }

    // A signal file that cannot be read is named; the others are searched.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty") << "empty";
        QTest::newRow("a folder by its name") << "folder";
    }
    // Starts from a complete fixture and damages the general file alone, so that whatever else is
    // lost points to a wrong reaction to that one file.
    void unreadableFile()
    {
        QFETCH(QString, damage);
        QTemporaryDir other;
        QVERIFY(writeFinderFixture(other.path()));
        const QString path = other.filePath(dataset::generalFile);
        // The file has to go first: a folder cannot be made while a file has its name. For
        // "missing" neither branch below applies and it stays removed.
        QVERIFY(QFile::remove(path));
        if (damage == QLatin1String("empty"))
            QVERIFY(writeDataFile(other.path(), dataset::generalFile, {}));
        else if (damage == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));

        const finder::Finder damaged(other.path());
        QCOMPARE(damaged.unreadableFiles(), QStringList{dataset::generalFile});
        QCOMPARE(finder::unreadableNote(damaged.unreadableFiles()),
                 QStringLiteral("Не удалось прочитать сигналы из файла ksv1.txt; "
                                "поиск идёт по остальным."));
        // Of the seven signals this word finds in the whole fixture, Z is left because single
        // letters have a file of their own. The medical signal MAA is found as before.
        QCOMPARE(codesOf(damaged.find(u"буксир").results), QStringList{"Z"});
        QCOMPARE(codesOf(damaged.find(u"консультации").results), QStringList{"MAA"});
        // CD belongs to the file that was damaged. The lookup must end in a plain message with the
        // code and not in an empty text.
        const finder::FindOutcome code = damaged.find(u"CD");
        QVERIFY(!code.found());
        QCOMPARE(code.resolution.text, QStringLiteral("Сигнал CD не найден."));
    }

    // A damaged file with a code's line twice: the code is indexed once, with
    // the first line's meaning, as a decode reads it.
    void lineTwice_data()
    {
        // The lines differ in their meaning, so the test can tell which one was kept. The
        // single-letter file names a letter by its word: the line «alfa» gives the code A.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("code");
        QTest::newRow("a single letter") << dataset::singleLetterFile
                                         << QStringList{QStringLiteral("alfa     Первое значение"),
                                                        QStringLiteral("alfa     Второе значение")}
                                         << "A";
        QTest::newRow("a general signal")
            << dataset::generalFile
            << QStringList{codeLine(QStringLiteral("AB"), QStringLiteral("Первое значение")),
                           codeLine(QStringLiteral("AB"), QStringLiteral("Второе значение"))}
            << "AB";
        QTest::newRow("a medical signal")
            << dataset::medicalFile
            << QStringList{codeLine(QStringLiteral("MAB"), QStringLiteral("Первое значение")),
                           codeLine(QStringLiteral("MAB"), QStringLiteral("Второе значение"))}
            << "MAB";
    }
    void lineTwice()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, code);
        QTemporaryDir other;
        // Just the file of the row is written, so the index is built while the other two are
        // missing.
        QVERIFY(writeDataFile(other.path(), file, lines));
        const finder::SignalIndex index(other.path());
        // Entries are counted in the full list, because asking for one code would return a single
        // entry and hide a duplicate.
        int entries = 0;
        for (const finder::IndexEntry &entry : index.entries())
            entries += entry.code == code ? 1 : 0;
        // Also guards the next line, which uses the pointer from entryOf() without a check: with
        // no entry the test ends here.
        QCOMPARE(entries, 1);
        QCOMPARE(index.entryOf(code)->meaning, QStringLiteral("Первое значение"));
    }

    // The path lies inside the temporary folder but is never created. Building a Finder on it and
    // searching must still work and give empty outcomes.
    void noDataFolder()
    {
        const finder::Finder none(dir.path() + QStringLiteral("/missing"));
        // The extra parentheses keep the commas of the list from being taken as separators of the
        // macro's arguments. The files are expected in a fixed order: single letters, general,
        // medical.
        QCOMPARE(none.unreadableFiles(), (QStringList{dataset::singleLetterFile,
                                                      dataset::generalFile, dataset::medicalFile}));
        // No file is left to search: the note says so instead of "the others".
        QCOMPARE(finder::unreadableNote(none.unreadableFiles()),
                 QStringLiteral("Не удалось прочитать сигналы ни из одного файла: 1bukva.txt, "
                                "ksv1.txt, medic.txt."));
        QVERIFY(none.find(u"буксир").results.isEmpty());
        QVERIFY(!none.find(u"N").found());
    }
};

// Creates an application object before the tests run, unlike QTEST_APPLESS_MAIN.
QTEST_MAIN(SearchTest)
#include "test_search.moc"
