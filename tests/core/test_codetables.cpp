// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/codetables.h"

#include "core/bytesource.h"

#include <QStringEncoder>
#include <QtTest>

using namespace codetables;

// Feeds short windows-1251 texts to the three table readers and compares the records that come
// back. The _data methods hold the lines and what each should give; the method of the same name
// without the suffix runs once per row. A line that breaks a rule gives no record, and the tests
// look for its absence, not for an error.
class CodeTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void icebreakerLines_data();
    void icebreakerLines();
    void distressLines_data();
    void distressLines();
    void phoneticLines_data();
    void phoneticLines();
    void stressMark_data();
    void stressMark();
    void boundedReading();
    void missingFile();
};

namespace {

// The readers are given windows-1251 bytes, while the literals in this source are Unicode; without
// this step the Cyrillic rows would test the wrong bytes.
QByteArray cp1251(const QString &text)
{
    return QStringEncoder("windows-1251").encode(text);
}

} // namespace

// One line each: whether it makes a record, and the record's code.
void CodeTablesTest::icebreakerLines_data()
{
    // An empty code in a row means that the line must give no record; the assisted column is then
    // not looked at.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("assisted");
    // The comma inside the quotes does not split the field, so this line has three fields, not
    // four, and the third is the assisted ship's meaning.
    QTest::newRow("both roles") << QStringLiteral("A, \"Идите, вперёд.\", Иду.") << "A"
                                << QStringLiteral("Иду.");
    // With two fields the record is still made, and its assisted meaning stays empty.
    QTest::newRow("icebreaker alone") << QStringLiteral("WM, Начинаю.") << "WM" << QString();
    QTest::newRow("figure") << QStringLiteral("4, Стоп., Стоп.") << "4" << QStringLiteral("Стоп.");
    // The second field is empty, which refuses the whole line even though the third one is filled.
    QTest::newRow("no meaning") << QStringLiteral("A, , Иду.") << QString() << QString();
    QTest::newRow("code alone") << QStringLiteral("A") << QString() << QString();
    QTest::newRow("small letter") << QStringLiteral("a, Идите.") << QString() << QString();
    QTest::newRow("code too long") << QStringLiteral("WMA, Идите.") << QString() << QString();
    QTest::newRow("not a hoist") << QStringLiteral("Ж, Идите.") << QString() << QString();
    QTest::newRow("four fields") << QStringLiteral("A, a, b, c") << QString() << QString();
    QTest::newRow("field too long")
        << QStringLiteral("A, ") + QString(fieldLengthLimit + 1, u'я') << QString() << QString();
    // The limit itself is still allowed: a field of fieldLengthLimit letters is read, and one
    // letter more, as in the row above, drops the record.
    QTest::newRow("longest field")
        << QStringLiteral("A, ") + QString(fieldLengthLimit, u'я') << "A" << QString();
}

void CodeTablesTest::icebreakerLines()
{
    QFETCH(QString, line);
    QFETCH(QString, code);
    QFETCH(QString, assisted);
    const QByteArray bytes = cp1251(line + QStringLiteral("\r\n"));
    const QList<IcebreakerSignal> read = readIcebreakerSignals(DataInput::memory(bytes, 7));
    // QCOMPARE leaves the method when it fails, so read[0] below is reached only with a record in
    // the list.
    QCOMPARE(read.size(), code.isEmpty() ? 0 : 1);
    if (!code.isEmpty()) {
        QCOMPARE(read[0].code, code);
        QVERIFY(!read[0].fromIcebreaker.isEmpty());
        QCOMPARE(read[0].fromAssisted, assisted);
    }
}

void CodeTablesTest::distressLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("distress");
    QTest::addColumn<int>("means");
    // One row for each entry of meansNames, so a tag added to that table is tested without a
    // change here. The row is named after its tag.
    for (const MeansName &name : meansNames)
        QTest::addRow("%s", qPrintable(name.tag))
            << QStringLiteral("yes, %1, Текст").arg(name.tag) << true << true << int(name.means);
    // A line that says "no" is a record too, with distress false. It also shows the optional
    // fourth field and a quoted comma in the third.
    QTest::newRow("near-miss with code")
        << QStringLiteral("no, flag, \"Флаг V, помощь\", V") << true << false << int(Means::Flag);
    // For lines that must be refused the last two columns are fillers; the test compares them only
    // when a record is expected.
    QTest::newRow("unknown means") << QStringLiteral("yes, noise, Текст") << false << false << 0;
    QTest::newRow("neither yes nor no")
        << QStringLiteral("maybe, sound, Текст") << false << false << 0;
    // The words are matched with their case: "Yes" is not taken for "yes".
    QTest::newRow("capital tag") << QStringLiteral("Yes, sound, Текст") << false << false << 0;
    QTest::newRow("no text") << QStringLiteral("yes, sound, ") << false << false << 0;
    QTest::newRow("two fields") << QStringLiteral("yes, sound") << false << false << 0;
    QTest::newRow("five fields") << QStringLiteral("yes, sound, a, b, c") << false << false << 0;
}

void CodeTablesTest::distressLines()
{
    QFETCH(QString, line);
    QFETCH(bool, read);
    QFETCH(bool, distress);
    QFETCH(int, means);
    const QList<DistressSignal> signalList =
        readDistressSignals(DataInput::memory(cp1251(line + QStringLiteral("\r\n"))));
    QCOMPARE(signalList.size(), read ? 1 : 0);
    if (read) {
        QCOMPARE(signalList[0].distress, distress);
        QCOMPARE(int(signalList[0].means), means);
        // Every means that a row reads must also have a text to show, so a tag without one fails
        // here.
        QVERIFY(!meansShown(signalList[0].means).isEmpty());
    }
}

void CodeTablesTest::phoneticLines_data()
{
    // A row may hold several lines, because the words and the figure rule come out of one table.
    // The words column counts the words alone.
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("rule");
    // Four lines give three words: the rule goes into figureRule and is not counted.
    QTest::newRow("letter, figure, sign, rule")
        << QStringLiteral("letter, A, Alfa, Алфа, 1\nfigure, 1, Unaone, Унауан, 0\n"
                          "sign, точка, Stop, Стоп, 1\nrule, \"Цифра, за цифрой\"\n")
        << 3 << QStringLiteral("Цифра, за цифрой");
    QTest::newRow("other spelling")
        << QStringLiteral("letter, A, Alfa, Алфа, 1, Альфа\n") << 1 << QString();
    QTest::newRow("seven fields") << QStringLiteral("letter, A, Alfa, Алфа, 1, Альфа, x\n") << 0
                                  << QString();
    // Алфа has two vowels, so its stress may be 1 or 2, and 0 stands for no single stressed vowel.
    // The value 3 points past the last vowel and drops the word.
    QTest::newRow("stress beyond the vowels")
        << QStringLiteral("letter, A, Alfa, Алфа, 3\n") << 0 << QString();
    QTest::newRow("stress on the last vowel")
        << QStringLiteral("letter, A, Alfa, Алфа, 2\n") << 1 << QString();
    QTest::newRow("negative stress")
        << QStringLiteral("letter, A, Alfa, Алфа, -1\n") << 0 << QString();
    QTest::newRow("stress not a number")
        << QStringLiteral("letter, A, Alfa, Алфа, один\n") << 0 << QString();
    QTest::newRow("unknown kind") << QStringLiteral("word, A, Alfa, Алфа, 1\n") << 0 << QString();
    QTest::newRow("empty Latin word") << QStringLiteral("letter, A, , Алфа, 1\n") << 0 << QString();
    // The first rule is kept and a later one does not replace it.
    QTest::newRow("second rule ignored")
        << QStringLiteral("rule, Первое\nrule, Второе\n") << 0 << QStringLiteral("Первое");
    QTest::newRow("rule with no text") << QStringLiteral("rule, \n") << 0 << QString();
}

void CodeTablesTest::phoneticLines()
{
    QFETCH(QString, lines);
    QFETCH(int, words);
    QFETCH(QString, rule);
    const PhoneticTable table = readPhoneticTable(DataInput::memory(cp1251(lines)));
    QCOMPARE(table.words.size(), words);
    QCOMPARE(table.figureRule, rule);
}

void CodeTablesTest::stressMark_data()
{
    QTest::addColumn<QString>("russian");
    QTest::addColumn<int>("vowel");
    QTest::addColumn<QString>("shown");
    // U+0301 is a combining accent: it comes right after the letter it marks, so the expected
    // texts are one character longer than the words.
    const QString acute(QChar(0x0301));
    QTest::newRow("first") << QStringLiteral("Алфа") << 1 << QStringLiteral("А") + acute + "лфа";
    // Vowels are counted from 1, not letters: in Хотэл the о is the first and the э the second, so
    // the mark follows the э.
    QTest::newRow("second") << QStringLiteral("Хотэл") << 2
                            << QStringLiteral("Хотэ") + acute + QStringLiteral("л");
    QTest::newRow("third") << QStringLiteral("Джулиэт") << 3
                           << QStringLiteral("Джулиэ") + acute + QStringLiteral("т");
    // Zero leaves the word without a mark.
    QTest::newRow("alike") << QStringLiteral("Надазэро") << 0 << QStringLiteral("Надазэро");
    // Стоп has a single vowel, so asking for the second finds none and the word comes back
    // unchanged. The table reader refuses such a number, but a SpokenWord can be filled by hand,
    // as the test does.
    QTest::newRow("beyond") << QStringLiteral("Стоп") << 2 << QStringLiteral("Стоп");
}

void CodeTablesTest::stressMark()
{
    QFETCH(QString, russian);
    QFETCH(int, vowel);
    QFETCH(QString, shown);
    // Only the two fields that the result depends on are set.
    SpokenWord word;
    word.russian = russian;
    word.stressedVowel = vowel;
    QCOMPARE(stressedRussian(word), shown);
}

// A file of many good lines gives no more than the record limit, and a line
// longer than a field may be costs nothing.
void CodeTablesTest::boundedReading()
{
    const QByteArray line = cp1251(QStringLiteral("A, Идите.\r\n"));
    // Each of these lines would make a record by itself, so the list ends at exactly recordLimit
    // because of the limit and not because of a bad line.
    QCOMPARE(readIcebreakerSignals(DataInput::memory(line.repeated(recordLimit + 50))).size(),
             recordLimit);
    // The first line holds 4 MiB in one field and is refused. The good line after it must still be
    // found, so the reader has to skip to the real line end and not take the rest of the long line
    // for new ones.
    const QByteArray huge =
        QByteArray("A, ") + QByteArray(4 * 1024 * 1024, 'x') + QByteArray("\r\n") + line;
    QCOMPARE(readIcebreakerSignals(DataInput::memory(huge)).size(), 1);
}

void CodeTablesTest::missingFile()
{
    // A file that cannot be opened gives the same result as an empty one: no records, and for the
    // phonetic table no rule either.
    const QString path = QStringLiteral("/nonexistent/icebreaker.txt");
    QVERIFY(readIcebreakerSignals(DataInput::file(path)).isEmpty());
    QVERIFY(readDistressSignals(DataInput::file(path)).isEmpty());
    const PhoneticTable table = readPhoneticTable(DataInput::file(path));
    QVERIFY(table.words.isEmpty() && table.figureRule.isEmpty());
}

QTEST_GUILESS_MAIN(CodeTablesTest)
#include "test_codetables.moc"
