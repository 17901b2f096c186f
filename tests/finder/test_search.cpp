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
    std::unique_ptr<finder::Finder> finder;

private slots:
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
        // Whole words first (Z, KM, KL by length), then the prefixes by length.
        QTest::newRow("whole words before prefixes")
            << "буксир" << QStringList{"Z", "KM", "KL", "KN", "KK", "KJ", "KN1"};
        QTest::newRow("case does not matter")
            << "БУКСИР" << QStringList{"Z", "KM", "KL", "KN", "KK", "KJ", "KN1"};
        QTest::newRow("every word must match")
            << "буксирный трос" << QStringList{"KN", "KK", "KN1"};
        QTest::newRow("more whole words rank higher") << "буксир подать" << QStringList{"KL"};
        QTest::newRow("ё is е") << "мое судно" << QStringList{"LA"};
        QTest::newRow("е finds ё, capitals") << "МОЁ" << QStringList{"LA"};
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
        QCOMPARE(outcome.found(), !codes.isEmpty());
    }

    void marks()
    {
        const finder::FindOutcome outcome = finder->find(u"трос буксир");
        QCOMPARE(outcome.results.size(), 3);
        const finder::SearchResult &first = outcome.results.first(); // "Подайте буксирный трос."
        QCOMPARE(first.entry->code, QStringLiteral("KN"));
        QCOMPARE(first.ranges.size(), 2);
        QCOMPARE(first.ranges[0].start, 8);
        QCOMPARE(first.ranges[0].length, 6);
        QCOMPARE(first.ranges[1].start, 18);
        QCOMPARE(first.ranges[1].length, 4);
        QCOMPARE(ResultDelegate::richText(first),
                 QStringLiteral("<b>KN</b> — Подайте <b><u>буксир</u></b>ный <b><u>трос</u></b>."));
        // Two words matching the same place mark it once.
        const finder::FindOutcome overlap = finder->find(u"букс буксирн");
        QCOMPARE(overlap.results.first().ranges.size(), 1);
        QCOMPARE(overlap.results.first().ranges.first().length, 7);
    }

    void markupEscaped()
    {
        QTemporaryDir other;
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
        QTest::newRow("control characters in words")
            << QStringView(u"буксир\x01\x00\x1bтрос", 13).toString() << false << false
            << QStringList{"KN", "KK", "KN1"};
        QString pasted = QStringLiteral("мое судно ");
        while (pasted.size() < 100000)
            pasted += QStringLiteral("дрейфует ");
        QTest::newRow("pasted 100000 characters") << pasted << false << true << QStringList{"LA"};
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
    void unreadableFile()
    {
        QFETCH(QString, damage);
        QTemporaryDir other;
        QVERIFY(writeFinderFixture(other.path()));
        const QString path = other.filePath(dataset::generalFile);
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
        QCOMPARE(codesOf(damaged.find(u"буксир").results), QStringList{"Z"});
        QCOMPARE(codesOf(damaged.find(u"консультации").results), QStringList{"MAA"});
        const finder::FindOutcome code = damaged.find(u"CD");
        QVERIFY(!code.found());
        QCOMPARE(code.resolution.text, QStringLiteral("Сигнал CD не найден."));
    }

    // A damaged single-letter file with a letter's line twice: the letter is
    // indexed once, with the first line's meaning, as a decode reads it.
    void letterLineTwice()
    {
        QTemporaryDir other;
        QVERIFY(writeDataFile(other.path(), dataset::singleLetterFile,
                              {QStringLiteral("alfa     Первое значение"),
                               QStringLiteral("alfa     Второе значение")}));
        const finder::SignalIndex index(other.path());
        int entries = 0;
        for (const finder::IndexEntry &entry : index.entries())
            entries += entry.code == QLatin1String("A") ? 1 : 0;
        QCOMPARE(entries, 1);
        QCOMPARE(index.entryOf(QStringLiteral("A"))->meaning, QStringLiteral("Первое значение"));
    }

    void noDataFolder()
    {
        const finder::Finder none(dir.path() + QStringLiteral("/missing"));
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

QTEST_MAIN(SearchTest)
#include "test_search.moc"
