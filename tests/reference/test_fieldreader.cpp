// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldreader.h"

#include "core/datafiles.h"
#include "support/testwindow.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QtTest>

// Checks how tableText() turns the bytes of a data file into text in which every field is followed
// by CR LF. The table of rows pairs raw file contents with the expected text, and readsFields()
// writes each to a fresh folder and compares. The remaining tests cover a path with no readable
// file, a line longer than the limit kept, and a table whose text would exceed the total limit.
class FieldReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void readsFields_data();
    void readsFields();
    void missingOrNoFile();
    void hugeLineKeepsItsHead();
    void manyLinesStopAtTheLimit();
};

namespace {

QByteArray cp1251(const QString &text)
{
    return QStringEncoder("windows-1251").encode(text);
}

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
    QTest::newRow("quoted field with commas")
        << QByteArray("\"1, 2, 3\",four\r\n") << QStringLiteral("1, 2, 3\r\nfour\r\n");
    QTest::newRow("blanks inside quotes kept")
        << QByteArray("  \"  a  \"\r\n") << QStringLiteral("  a  \r\n");
    // An empty line counts as one empty field, so it shows as a line end of its own.
    QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("last line without line end")
        << QByteArray("a,b\r\nc") << QStringLiteral("a\r\nb\r\nc\r\n");
    // The final line end closes the empty line and does not start a third one.
    QTest::newRow("trailing empty line") << QByteArray("a\r\n\r\n") << QStringLiteral("a\r\n\r\n");
    QTest::newRow("bare line feeds") << QByteArray("a\nb,c\n") << QStringLiteral("a\r\nb\r\nc\r\n");
    QTest::newRow("blanks around unquoted fields")
        << QByteArray("   a  ,  b c   \r\n") << QStringLiteral("a\r\nb c\r\n");
    QTest::newRow("tabs are not blanks")
        << QByteArray("\ta\t, b\r\n") << QStringLiteral("\ta\t\r\nb\r\n");
    // Whatever stands between the closing quote and the next comma is dropped.
    QTest::newRow("text after the closing quote")
        << QByteArray("\"a\" and more, b\r\n") << QStringLiteral("a\r\nb\r\n");
    // A quote opens a quoted field only as the field's first character after blanks; later it is
    // ordinary text.
    QTest::newRow("quote inside an unquoted field")
        << QByteArray("5\" gun, b\r\n") << QStringLiteral("5\" gun\r\nb\r\n");
    QTest::newRow("empty quoted field") << QByteArray("\"\",x\r\n") << QStringLiteral("\r\nx\r\n");
    QTest::newRow("comma at line end")
        << QByteArray("a,\r\nb\r\n") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("lone CR is a character")
        << QByteArray("a\rb,c\r\n") << QStringLiteral("a\rb\r\nc\r\n");
    // Damaged files.
    QTest::newRow("quote that never closes")
        << QByteArray("x, \"a, b\r\nc, d\r\n") << QStringLiteral("x\r\na, b\r\nc\r\nd\r\n");
    // The end of the file closes the field, just as the line end does in the row above.
    QTest::newRow("quote that never closes at file end")
        << QByteArray("\"a, b") << QStringLiteral("a, b\r\n");
    // Three commas separate four empty fields, and two such lines give eight.
    QTest::newRow("a file of commas") << QByteArray(",,,\r\n,,,") << crlf(8);
    QTest::newRow("only blanks") << QByteArray("   \r\n") << crlf(1);
    // Windows-1251 assigns no character to 0x98; the byte is expected to come through as U+0098
    // and not to be lost.
    QTest::newRow("undefined byte")
        << QByteArray("a\x98z,c\r\n") << QStringLiteral("a\u0098z\r\nc\r\n");
    // The length is given because the literal holds a zero byte, at which the constructor would
    // otherwise stop. The expected text gets its zero in place of the underscore.
    QTest::newRow("zero byte") << QByteArray("a\0z,c\r\n", 7)
                               << QString(QStringLiteral("a_z\r\nc\r\n")).replace(u'_', QChar(0));
}

void FieldReaderTest::readsFields()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    ProgramFolder folder;
    // Written as raw bytes, since writeLines() would add line ends and so spoil the rows that test
    // their absence.
    folder.writeBytes(QStringLiteral("tabl1.txt"), file);
    QCOMPARE(tableText(folder.dataPath(QStringLiteral("tabl1.txt"))), shown);
}

void FieldReaderTest::missingOrNoFile()
{
    ProgramFolder folder;
    QCOMPARE(tableText(folder.dataPath(QStringLiteral("tabl2.txt"))), QString());
    // Creates a directory under the file's name: the path exists but cannot be read as a file, and
    // the result must still be empty.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Data/tabl3.txt")));
    QCOMPARE(tableText(folder.dataPath(QStringLiteral("tabl3.txt"))), QString());
}

// A line of 100 MB: its fields are read from the part of it that is kept, and
// the next line is read as usual.
void FieldReaderTest::hugeLineKeepsItsHead()
{
    ProgramFolder folder;
    const QString path = folder.dataPath(QStringLiteral("tabl1.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a, \"b,");
        // One block of 1 MiB written a hundred times keeps the whole line out of the test's
        // memory.
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            QCOMPARE(file.write(chunk), chunk.size());
        file.write("\", c\r\nlast\r\n");
    }
    // Six characters come before the first x: a, comma, blank, quote, b, comma. That leaves
    // listingLineLimit - 6 of them in the kept part. The closing quote and the field c lie beyond
    // the cut and do not appear.
    const QString kept = QStringLiteral("b,") + QString(listingLineLimit - 6, u'x');
    QCOMPARE(tableText(path), QStringLiteral("a\r\n") + kept + QStringLiteral("\r\nlast\r\n"));
}

// A damaged table far larger than any real one shows its first whole fields
// only, up to the text limit.
void FieldReaderTest::manyLinesStopAtTheLimit()
{
    ProgramFolder folder;
    const QString path = folder.dataPath(QStringLiteral("tabl1.txt"));
    // 999 commas make 1000 empty fields, so a line shows as 2000 characters and the 20000 lines
    // would come to 40 million.
    const QByteArray line = QByteArray(999, ',') + "\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 20000; ++i)
            file.write(line);
    }
    const QString text = tableText(path);
    QVERIFY(text.size() <= tableTextLimit);
    // An empty field adds two characters, so a text this close to the limit has no room for
    // another one.
    QVERIFY(text.size() > tableTextLimit - 2);
    // Rebuilding the text from whole pairs shows that the cut never falls between CR and LF.
    QCOMPARE(text, crlf(int(text.size() / 2)));
}

QTEST_GUILESS_MAIN(FieldReaderTest)
#include "test_fieldreader.moc"
