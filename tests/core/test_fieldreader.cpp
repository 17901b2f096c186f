// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldreader.h"

#include "core/linelookup.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QtTest>

// Writes a table file into a temporary program folder, lets tableText() read it back and compares
// the whole text. That text has one field to a line, each ended by CR LF, whether the fields were
// parted by a comma or by a line end in the file.
class FieldReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void readsFields_data();
    void readsFields();
    void missingOrNoFile();
    void hugeLineKeepsItsHead();
    void manyLinesStopAtTheLimit_data();
    void manyLinesStopAtTheLimit();
};

namespace {

QByteArray cp1251(const QString &text)
{
    return QStringEncoder("windows-1251").encode(text);
}

// The text expected for count empty fields, since an empty field still shows its line end.
QString crlf(int count)
{
    return QStringLiteral("\r\n").repeated(count);
}

} // namespace

void FieldReaderTest::readsFields_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");

    QTest::newRow("three words") << QByteArray("alpha, bravo, charlie\r\n")
                                 << QStringLiteral("alpha\r\nbravo\r\ncharlie\r\n");
    QTest::newRow("Cyrillic words") << cp1251(QStringLiteral("1 Голова, 2 Шея\r\n3 Грудь\r\n"))
                                    << QStringLiteral("1 Голова\r\n2 Шея\r\n3 Грудь\r\n");
    // Quotes keep the commas in the field and are not shown themselves.
    QTest::newRow("quoted field with commas")
        << QByteArray("\"1, 2, 3\",four\r\n") << QStringLiteral("1, 2, 3\r\nfour\r\n");
    // Blanks outside the quotes go, those inside stay.
    QTest::newRow("blanks inside quotes kept")
        << QByteArray("  \"  a  \"\r\n") << QStringLiteral("  a  \r\n");
    // An empty line counts as one empty field, so it is shown and not skipped.
    QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("empty file") << QByteArray() << QString();
    // The last field gets its CR LF even when the file has none.
    QTest::newRow("last line without line end")
        << QByteArray("a,b\r\nc") << QStringLiteral("a\r\nb\r\nc\r\n");
    QTest::newRow("trailing empty line") << QByteArray("a\r\n\r\n") << QStringLiteral("a\r\n\r\n");
    QTest::newRow("bare line feeds") << QByteArray("a\nb,c\n") << QStringLiteral("a\r\nb\r\nc\r\n");
    QTest::newRow("blanks around unquoted fields")
        << QByteArray("   a  ,  b c   \r\n") << QStringLiteral("a\r\nb c\r\n");
    QTest::newRow("tabs are not blanks")
        << QByteArray("\ta\t, b\r\n") << QStringLiteral("\ta\t\r\nb\r\n");
    // After the closing quote everything up to the next comma is dropped.
    QTest::newRow("text after the closing quote")
        << QByteArray("\"a\" and more, b\r\n") << QStringLiteral("a\r\nb\r\n");
    // A quote opens a quoted field only at the field's start; here it is an ordinary character.
    QTest::newRow("quote inside an unquoted field")
        << QByteArray("5\" gun, b\r\n") << QStringLiteral("5\" gun\r\nb\r\n");
    QTest::newRow("empty quoted field") << QByteArray("\"\",x\r\n") << QStringLiteral("\r\nx\r\n");
    // The comma promises another field, so "a," gives two: a and an empty one.
    QTest::newRow("comma at line end")
        << QByteArray("a,\r\nb\r\n") << QStringLiteral("a\r\n\r\nb\r\n");
    // A lone CR is a character of its field, shown as a blank; it is no
    // blank to trim.
    QTest::newRow("lone CR is a character")
        << QByteArray("a\rb,c\r\n") << QStringLiteral("a b\r\nc\r\n");
    QTest::newRow("lone CR at a field's end is kept")
        << QByteArray("a\r ,\rc\r\n") << QStringLiteral("a \r\n c\r\n");
    // Damaged files.
    QTest::newRow("quote that never closes")
        << QByteArray("x, \"a, b\r\nc, d\r\n") << QStringLiteral("x\r\na, b\r\nc\r\nd\r\n");
    // The end of the file closes an open quote, as the end of the line does in the row above.
    QTest::newRow("quote that never closes at file end")
        << QByteArray("\"a, b") << QStringLiteral("a, b\r\n");
    // Three commas part four empty fields, and two such lines make eight.
    QTest::newRow("a file of commas") << QByteArray(",,,\r\n,,,") << crlf(8);
    QTest::newRow("only blanks") << QByteArray("   \r\n") << crlf(1);
    // Windows-1251 has no character for 0x98; it is shown as the control character U+0098 and the
    // rest of the line is kept.
    QTest::newRow("undefined byte")
        << QByteArray("a\x98z,c\r\n") << QStringLiteral("a\u0098z\r\nc\r\n");
    // The length 7 is given because the array would otherwise end at the zero byte. The expected
    // text is written with an underscore, which is then replaced by the zero character.
    QTest::newRow("zero byte") << QByteArray("a\0z,c\r\n", 7)
                               << QString(QStringLiteral("a_z\r\nc\r\n")).replace(u'_', QChar(0));
}

void FieldReaderTest::readsFields()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    ProgramFolder folder;
    folder.writeBytes(QStringLiteral("tabl1.txt"), file);
    QCOMPARE(tableText(folder.dataPath(QStringLiteral("tabl1.txt"))), shown);
}

void FieldReaderTest::missingOrNoFile()
{
    ProgramFolder folder;
    QCOMPARE(tableText(folder.dataPath(QStringLiteral("tabl2.txt"))), QString());
    // Makes a folder with the name of the table. It exists but cannot be read as a file, and has
    // to give the same empty text as a missing one.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Data/tabl3.txt")));
    QCOMPARE(tableText(folder.dataPath(QStringLiteral("tabl3.txt"))), QString());
}

// A line of 2 MB: its fields are read from the part of it that is kept, and
// the next line is read as usual.
void FieldReaderTest::hugeLineKeepsItsHead()
{
    ProgramFolder folder;
    const QString path = folder.dataPath(QStringLiteral("tabl1.txt"));
    {
        // The inner block closes the file at its end, so all the bytes are on disk before
        // tableText() opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a, \"b,");
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 2; ++i)
            QCOMPARE(file.write(chunk), chunk.size());
        // This closing quote and the field c lie past the part of the line that is kept, so the
        // quoted field ends with the kept part and c is not shown.
        file.write("\", c\r\nlast\r\n");
    }
    // The line starts with six characters, a, comma, blank, quote, b and comma, which leaves
    // listingLineLimit - 6 for the x's. The quote is not shown, so the field begins with "b,".
    const QString kept = QStringLiteral("b,") + QString(listingLineLimit - 6, u'x');
    QCOMPARE(tableText(path), QStringLiteral("a\r\n") + kept + QStringLiteral("\r\nlast\r\n"));
}

// A damaged table far larger than any real one shows its first whole fields
// only, up to whichever limit it reaches first: the characters of the text or
// the number of its lines.
void FieldReaderTest::manyLinesStopAtTheLimit_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("shownFields");

    const QString longField(999, u'x');
    // A field takes 999 characters and two for its line end, 1001 in all. The whole-number
    // division gives the count of complete fields that fit; a field that would be cut is left out.
    QTest::newRow("long fields: the text limit")
        << QByteArray(999, 'x') + "\r\n"
        << 2000 << longField << int(tableTextLimit / (longField.size() + 2));
    // 999 commas make 1000 empty fields to a line, so 2000 lines hold 2,000,000 fields. At two
    // characters each, the number of fields reaches its limit before the text does.
    QTest::newRow("empty fields: the line limit") << QByteArray(999, ',') + "\r\n"
                                                  << 2000 << QString() << tableFieldLimit;
    // The same limit reached by way of lines: each line feed gives one empty field, so no single
    // line is long.
    QTest::newRow("line feeds alone: the line limit")
        << QByteArray("\n") << 1'900'000 << QString() << tableFieldLimit;
}

void FieldReaderTest::manyLinesStopAtTheLimit()
{
    QFETCH(QByteArray, line);
    QFETCH(int, lines);
    QFETCH(QString, field);
    QFETCH(int, shownFields);
    ProgramFolder folder;
    const QString path = folder.dataPath(QStringLiteral("tabl1.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A short write would leave a smaller file that might never reach the limit, so the number
        // of bytes written is checked.
        QVERIFY(file.write(line.repeated(lines)) == line.size() * lines);
    }
    const QString text = tableText(path);
    QVERIFY(text.size() <= tableTextLimit);
    QCOMPARE(text, (field + QStringLiteral("\r\n")).repeated(shownFields));
}

QTEST_GUILESS_MAIN(FieldReaderTest)
#include "test_fieldreader.moc"
