// SPDX-License-Identifier: GPL-3.0-or-later
// The line lookup, the head rules, the meaning cut and the file listing, over
// small data files written by the test; and the files that must never hurt.
#include "core/linelookup.h"

#include "core/fieldreader.h"

#include "support/datafixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// How each kind of signal is looked up and cut, as the decoding handlers do it.
enum class Use { SingleLetter, TwoFlags, ThreeFlags, Medical };

// The arguments of one lineLookup and of the cutMeaning after it. Columns count from 1, so
// startColumn - 1 characters stand before the meaning.
struct UseParameters
{
    int lineBound;
    HeadRule rule;
    int startColumn;
    int greatestLength;
    bool removeLeadingBlanks;
};

// Turns a kind of signal into its limits. The first two kinds derive the start column from the
// length of the code, the other two have it fixed at 6; with the derived column the cut can start
// on a blank, so there leading blanks are removed.
UseParameters parametersOf(Use use, const QString &code)
{
    switch (use) {
    case Use::SingleLetter:
        // The cut starts right behind the code: column 5 for alfa, column 8 for charlie. The
        // number of blanks after the code does not matter, as they are removed afterwards.
        return {26, HeadRule::Prefix, int(code.size()) + 1, 250, true};
    case Use::TwoFlags:
        // For AB this is column 5, one before the meaning. TrimmedThree takes three characters as
        // the head and drops the blanks from it, so AB matches whether the blank stands after it
        // or before it.
        return {1806, HeadRule::TrimmedThree, int(code.size()) + 3, 350, true};
    case Use::ThreeFlags:
        return {1806, HeadRule::ExactThree, 6, 350, false};
    case Use::Medical:
        return {969, HeadRule::ExactThree, 6, 350, false};
    }
    return {};
}

// Appends whole copies of the pattern until the text is long enough, then cuts the surplus. The
// pattern must not be empty when length is above zero, or the loop would never end.
QString repeated(const QString &pattern, int length)
{
    QString text;
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    return text;
}

// Puts the line at number lineNo, counted from 1, behind lineNo - 1 filler lines: for 26 there are
// 25 of them. The rows use it to place a code on the last line inside a bound and on the first one
// outside it.
QStringList withLineAt(int lineNo, const QString &line)
{
    QStringList lines = fillerLines(lineNo - 1);
    lines << line;
    return lines;
}

const QString longMeaning = repeated(QStringLiteral("Длинное значение сигнала; "), 400);
const QChar undefinedByte(0x98); // Qt keeps a byte that Windows-1251 leaves undefined as U+0098

} // namespace

// Lets QTest keep a Use in the QVariants of its data table. The macro has to stand at global
// scope, so the namespace is closed before it, and ahead of the addColumn and QFETCH that name the
// type.
Q_DECLARE_METATYPE(Use)

class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyByteDecodedAsQtDecodesIt();
    // Qt Test does not run a slot ending in _data as a test: it calls it first to fill the table,
    // then runs the slot without the ending once for each row.
    void lookup_data();
    void lookup();
    void listing_data();
    void listing();
    void badFiles_data();
    void badFiles();
    void budget_data();
    void budget();
    void lastLineBeforeBudget();
    void memoryInputSameAsFile();
};

// lastHead and lastLineNo describe the last line the lookup read, whether it matched or not. After
// a hit that is the matching line; after a miss it is the last line before the bound or the end of
// the file.
void TestDataFiles::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Use>("use");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("lastHead");
    QTest::addColumn<int>("lastLineNo");

    const auto lines = [](const QStringList &list) { return dataBytes(list); };
    const QString ab2 = codeLine(QStringLiteral("AB"), QStringLiteral("Без цифры"));
    const QString ab1 = codeLine(QStringLiteral("AB1"), QStringLiteral("С цифрой"));

    QTest::newRow("duplicate code: the earlier line wins")
        << lines({codeLine(QStringLiteral("AB"), QStringLiteral("Первое")),
                  codeLine(QStringLiteral("AB"), QStringLiteral("Второе"))})
        << Use::TwoFlags << "AB" << true << "Первое"
        << "AB" << 1;
    QTest::newRow("two flags: AB skips the AB1 line")
        << lines({ab1, ab2}) << Use::TwoFlags << "AB" << true << "Без цифры"
        << "AB" << 2;
    QTest::newRow("three flags: AB1 skips the AB line")
        << lines({ab2, ab1}) << Use::ThreeFlags << "AB1" << true << "С цифрой"
        << "AB1" << 2;
    // ExactThree compares three characters as they stand, so the head here is AB with its blank.
    // That blank stays in lastHead, while TrimmedThree reports AB.
    QTest::newRow("three flags: an AB line is no AB1")
        << lines({ab2}) << Use::ThreeFlags << "AB1" << false << ""
        << "AB " << 1;
    QTest::newRow("two flags: a blank before AB still matches")
        << lines({QStringLiteral(" AB  Сдвинутый код")}) << Use::TwoFlags << "AB" << true
        << "Сдвинутый код"
        << "AB" << 1;
    QTest::newRow("three flags: a blank before AB never matches")
        << lines({QStringLiteral(" AB  Сдвинутый код")}) << Use::ThreeFlags << "AB1" << false << ""
        << " AB" << 1;
    QTest::newRow("tab before AB is not a blank")
        << lines({QStringLiteral("\tAB  Табуляция")}) << Use::TwoFlags << "AB" << false << ""
        << "\tAB" << 1;
    QTest::newRow("empty line counts but never matches")
        << lines({QString(), ab2}) << Use::TwoFlags << "AB" << true << "Без цифры"
        << "AB" << 2;

    QTest::newRow("single letter on line 26 is found")
        << lines(withLineAt(26, QStringLiteral("alfa   Водолаз под водой"))) << Use::SingleLetter
        << "alfa" << true << "Водолаз под водой"
        << "alfa" << 26;
    QTest::newRow("single letter on line 27 is beyond the bound")
        << lines(withLineAt(27, QStringLiteral("alfa   Водолаз под водой"))) << Use::SingleLetter
        << "alfa" << false << "" << fillerLines(26).last().left(4) << 26;
    QTest::newRow("charlie: meaning from column 8, leading blanks removed")
        << lines({QStringLiteral("charlie    Да")}) << Use::SingleLetter << "charlie" << true
        << "Да"
        << "charlie" << 1;
    QTest::newRow("letter case matters: x-ray is not X-ray")
        << lines({QStringLiteral("x-ray  Строчная")}) << Use::SingleLetter << "X-ray" << false << ""
        << "x-ray" << 1;
    QTest::newRow("prefix rule: a line shorter than the code is its own head")
        << lines({QStringLiteral("alf")}) << Use::SingleLetter << "alfa" << false << ""
        << "alf" << 1;
    QTest::newRow("code in Russian letters")
        << lines({QStringLiteral("Ответный вымпел  Вижу")}) << Use::SingleLetter
        << "Ответный вымпел" << true << "Вижу"
        << "Ответный вымпел" << 1;
    // Byte 0x1a is the substitute character some converters write for a character they cannot
    // encode. Were the code encoded that way before comparing, this line would be a false hit.
    QTest::newRow("code outside the code page never matches its stand-in byte")
        << QByteArray("\x1a   x\r\n") << Use::SingleLetter << QStringLiteral("☺") << false << ""
        << "\x1a" << 1;

    QTest::newRow("general bound: line 1806 is found")
        << lines(withLineAt(1806, ab1)) << Use::ThreeFlags << "AB1" << true << "С цифрой"
        << "AB1" << 1806;
    QTest::newRow("general bound: line 1807 is not")
        << lines(withLineAt(1807, ab1)) << Use::ThreeFlags << "AB1" << false << ""
        << fillerLines(1806).last().left(3) << 1806;
    QTest::newRow("medical bound: line 969 is found")
        << lines(withLineAt(969, codeLine(QStringLiteral("MAA"), QStringLiteral("Ожог"))))
        << Use::Medical << "MAA" << true << "Ожог"
        << "MAA" << 969;
    QTest::newRow("medical bound: line 970 is not")
        << lines(withLineAt(970, codeLine(QStringLiteral("MAA"), QStringLiteral("Ожог"))))
        << Use::Medical << "MAA" << false << "" << fillerLines(969).last().left(3) << 969;
    QTest::newRow("file shorter than its bound")
        << lines(fillerLines(3)) << Use::TwoFlags << "AB" << false << ""
        << fillerLines(3).last().left(3) << 3;

    // MAA fills columns 1 to 3 and the single blank column 4, so the meaning begins in column 5.
    // The cut starts at 6 whatever the line holds, and drops one letter.
    QTest::newRow("medical meaning in column 5 loses its first letter")
        << lines({QStringLiteral("MAA Ожог")}) << Use::Medical << "MAA" << true << "жог"
        << "MAA" << 1;
    QTest::newRow("three flags keep the blanks of column 6")
        << lines({codeLine(QStringLiteral("AB1"), QStringLiteral("  Два пробела"))})
        << Use::ThreeFlags << "AB1" << true << "  Два пробела"
        << "AB1" << 1;
    QTest::newRow("two flags lose the blanks of column 6")
        << lines({codeLine(QStringLiteral("AB"), QStringLiteral("  Два пробела"))}) << Use::TwoFlags
        << "AB" << true << "Два пробела"
        << "AB" << 1;
    // The two-flag and single-letter cuts start on the blank before the
    // meaning, which takes one of their characters before it is removed.
    QTest::newRow("400-character meaning, two flags: 349 shown")
        << lines({codeLine(QStringLiteral("AB"), longMeaning)}) << Use::TwoFlags << "AB" << true
        << longMeaning.left(349) << "AB" << 1;
    QTest::newRow("400-character meaning, three flags: 350 shown")
        << lines({codeLine(QStringLiteral("AB1"), longMeaning)}) << Use::ThreeFlags << "AB1" << true
        << longMeaning.left(350) << "AB1" << 1;
    QTest::newRow("400-character meaning, single letter: 249 shown")
        << lines({QStringLiteral("alfa ") + longMeaning}) << Use::SingleLetter << "alfa" << true
        << longMeaning.left(249) << "alfa" << 1;
    // Five characters against a start column of 6 leave nothing to cut. The line still counts as
    // found, which is why the test takes found from foundLine and not from the meaning.
    QTest::newRow("line ends at the start column: empty meaning")
        << lines({QStringLiteral("AB1  ")}) << Use::ThreeFlags << "AB1" << true << ""
        << "AB1" << 1;

    QTest::newRow("lone LF ends a line")
        << dataBytes({codeLine(QStringLiteral("AA"), QStringLiteral("Первая")), ab2}, "\n")
        << Use::TwoFlags << "AB" << true << "Без цифры"
        << "AB" << 2;
    QTest::newRow("CR LF and LF mixed")
        << QByteArray("AA   x\r\nAC   y\nAB   z\r\n") << Use::TwoFlags << "AB" << true << "z"
        << "AB" << 3;
    QTest::newRow("a lone CR does not end a line")
        << QByteArray("AA   x\rAB   y\r\n") << Use::TwoFlags << "AB" << false << ""
        << "AA" << 1;
    QTest::newRow("a lone CR in the meaning is shown as a blank")
        << QByteArray("AB   x\ry\r\n") << Use::TwoFlags << "AB" << true << "x y"
        << "AB" << 1;
    QTest::newRow("last line without a line end")
        << QByteArray("AA   x\r\nAB   y") << Use::TwoFlags << "AB" << true << "y"
        << "AB" << 2;
    QTest::newRow("CR at the very end of the file")
        << QByteArray("AB   y\r") << Use::TwoFlags << "AB" << true << "y"
        << "AB" << 1;
    // 5 + 65530 + 1 bytes put the CR on byte 65536 and the LF on the next one. A reader taking 64
    // KB at a time gets them in two pieces, and must neither keep the CR as text nor count a line
    // twice.
    QTest::newRow("line end split across the read buffer")
        << QByteArray("AA   " + QByteArray(65536 - 6, 'x') + "\r\nAB1  z\r\n") << Use::ThreeFlags
        << "AB1" << true << "z"
        << "AB1" << 2;
    // Byte 0x98 has no character in Windows-1251. Dropping it would shift the rest of the line one
    // column to the left, away from the columns at which the cuts start.
    QTest::newRow("undefined byte keeps its column")
        << QByteArray("AB   \x98\xc4\xe0\r\n") << Use::TwoFlags << "AB" << true
        << QString(undefinedByte) + QStringLiteral("Да") << "AB" << 1;
    QTest::newRow("empty file") << QByteArray() << Use::TwoFlags << "AB" << false << ""
                                << "" << 0;
}

// Runs the two steps in the order in which they depend on each other: lineLookup finds the line
// and shortens it to keep characters, then cutMeaning takes the meaning from what was kept.
void TestDataFiles::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(Use, use);
    QFETCH(QString, code);
    QFETCH(bool, found);
    QFETCH(QString, meaning);
    QFETCH(QString, lastHead);
    QFETCH(int, lastLineNo);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("signals.txt"));
    QVERIFY(writeFile(path, file));

    const UseParameters p = parametersOf(use, code);
    // The columns before the meaning plus its greatest length. For AB that is 5 - 1 + 350 = 354;
    // with a smaller value the lookup would cut off characters that cutMeaning still has to
    // return.
    const int keep = p.startColumn - 1 + p.greatestLength;
    const LookupResult result = lineLookup(path, code, p.lineBound, p.rule, keep);
    QCOMPARE(!result.foundLine.isEmpty(), found);
    QCOMPARE(cutMeaning(result.foundLine, p.startColumn, p.greatestLength, p.removeLeadingBlanks),
             meaning);
    QCOMPARE(result.lastHead, lastHead);
    QCOMPARE(result.lastLineNo, lastLineNo);
    QVERIFY(result.foundLine.size() <= keep);
    QVERIFY(result.lastLine.size() <= keep);
    // A hit ends the search, so the last line read has to be the matching one. Later lines with
    // the same code are not reached, which lets the earlier of two duplicates win.
    if (found)
        QCOMPARE(result.lastLine, result.foundLine);
}

void TestDataFiles::listing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    QStringList thirty;
    for (int n = 1; n <= 30; ++n)
        thirty << (n % 7 == 0 ? QString() : QStringLiteral("Строка %1 — шрифт кириллицы").arg(n));
    QTest::newRow("30 lines with blank lines") << dataBytes(thirty) << thirty;
    QTest::newRow("lone LF") << dataBytes(thirty, "\n") << thirty;
    // A line end closes a line and opens none: two CR LF give two lines, the second empty, and no
    // third.
    QTest::newRow("blank last line") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("no line end at the end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // A lone CR is a character of its line, handed on as a blank so that a text
    // area never lays it out as a line break.
    QTest::newRow("lone CR inside a line") << QByteArray("a\rb\r\n") << QStringList{"a b"};
    // The size is given because a QByteArray made from a plain literal would stop at the NUL. The
    // five bytes are a, NUL, b, CR and LF.
    QTest::newRow("NUL inside a line")
        << QByteArray("a\0b\r\n", 5) << QStringList{QString(QStringLiteral("a")) + QChar(0) + "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("line over the listing limit is cut")
        << QByteArray(QByteArray(listingLineLimit + 10, 'x') + "\r\nnext\r\n")
        << QStringList{QString(listingLineLimit, QLatin1Char('x')), "next"};
    // The CR is byte 65536 and the LF opens the next 64 KB. The row also needs listingLineLimit to
    // be no less than 65535, since the run of y is expected uncut.
    QTest::newRow("CR and LF in different reads")
        << QByteArray(QByteArray(65535, 'y') + "\r\nz\r\n")
        << QStringList{QString(65535, QLatin1Char('y')), "z"};
}

void TestDataFiles::listing()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1bukva.txt"));
    QVERIFY(writeFile(path, file));
    QStringList handedOn;
    listFile(path, [&handedOn](const QString &line) { handedOn << line; });
    QCOMPARE(handedOn, expected);

    // A caller that stops early gets no more lines.
    QStringList firstTwo;
    // The callback's answer says whether to go on. After the second line the list has two entries
    // and it returns false; a file with fewer lines simply ends first, which mid(0, 2) allows for.
    listFileWhile(path, [&firstTwo](const QString &line) {
        firstTwo << line;
        return firstTwo.size() < 2;
    });
    QCOMPARE(firstTwo, expected.mid(0, 2));
}

namespace {

enum class BadFile {
    MissingFolder,
    MissingFile,
    FolderInstead,
    Pipe,
    Device,
    KernelFile,
    KernelLines,
    DanglingLink,
    Unreadable,
    UndefinedBytes,
    HugeLineMatching,
    HugeLineOther,
    GibibyteLine,
    SparseEightGibibytes,
    HugeFile,
    LineFeedsOnly,
    CrsOnly,
    LastLineAtBudget,
    LastLineOverBudget,
    UnendedLastLineAtBudget,
};

// Must be larger than readingBudget: the rows expect that this line, still open when the budget is
// spent, counts as unread.
constexpr qsizetype hugeLineBytes = 100 * 1024 * 1024;
constexpr qint64 gibibyte = qint64(1) << 30;
// Must lie within readingBudget, as the file of CRs is expected to be read to its end as one line,
// and must give at least as many line feeds as the lookup, the listing and the table each take.
constexpr qsizetype lineFeedBytes = 1'900'000;
const QByteArray budgetLastLine = "AB   x\r\n";

// A file of `size` bytes made by setting its length: a hole reads as NULs, so
// a file of gibibytes without a single line end takes no time to make.
bool makeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// A file of exactly `size` bytes: blank lines, then the AB line at its very end,
// with its line end or without.
bool makeEndingWithAB(const QString &path, qint64 size, bool lineEnd = true)
{
    // Without its CR LF the last line is 6 bytes instead of 8. The filler is measured from what
    // remains, so the file still comes to exactly the size asked for.
    const QByteArray lastLine = lineEnd ? budgetLastLine : budgetLastLine.chopped(2);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray filler(1 << 20, '\n');
    qint64 left = size - lastLine.size();
    while (left > 0) {
        const qint64 n = std::min<qint64>(left, filler.size());
        if (file.write(filler.constData(), n) != n)
            return false;
        left -= n;
    }
    return file.write(lastLine) == lastLine.size();
}

// Makes the bad file at `path`; false when the set-up itself failed.
bool makeBadFile(BadFile kind, const QString &path)
{
    const QByteArray local = QFile::encodeName(path);
    switch (kind) {
    // Nothing is made for either. They differ in badFiles, which for MissingFolder points the path
    // into a folder it never creates.
    case BadFile::MissingFolder:
    case BadFile::MissingFile:
        return true;
    case BadFile::FolderInstead:
        return QDir().mkpath(path);
    case BadFile::Pipe:
        // Opening a pipe for reading normally waits until something opens it for writing. Nothing
        // does here, so a plain open would hang the test instead of failing it.
        return ::mkfifo(local.constData(), 0600) == 0;
    case BadFile::Device:
        // QFile::link takes the target first and the link's name second. The device delivers NULs
        // without end, so a read up to the end of the file would not return.
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case BadFile::KernelFile:
        return QFile::link(QStringLiteral("/proc/self/pagemap"), path);
    case BadFile::KernelLines:
        return QFile::link(QStringLiteral("/proc/self/maps"), path);
    case BadFile::DanglingLink:
        return QFile::link(path + QStringLiteral(".gone"), path);
    case BadFile::Unreadable:
        // The line is written before the permissions go, as an ordinary user could not open a file
        // of mode 0 for writing.
        return writeFile(path, "AB   x\r\n") && ::chmod(local.constData(), 0) == 0;
    case BadFile::UndefinedBytes:
        return writeFile(path, "\x98\x98\x98  \x98\r\nAB   \x98\x98\r\n");
    case BadFile::HugeLineMatching:
    case BadFile::HugeLineOther: {
        QByteArray bytes(hugeLineBytes, 'z');
        bytes.replace(0, 5, kind == BadFile::HugeLineMatching ? "AB   " : "XY   ");
        return writeFile(path, bytes);
    }
    case BadFile::GibibyteLine:
        return makeSparse(path, gibibyte);
    case BadFile::SparseEightGibibytes:
        return makeSparse(path, 8 * gibibyte);
    case BadFile::HugeFile: {
        // About 40 MB of short lines; the only AB line is the last one.
        const QByteArray line = "990  filler line of forty bytes......\r\n";
        QByteArray bytes;
        bytes.reserve(line.size() * 1'000'001);
        for (int n = 0; n < 1'000'000; ++n)
            bytes += line;
        bytes += "AB   x\r\n";
        return writeFile(path, bytes);
    }
    case BadFile::LineFeedsOnly:
        return writeFile(path, QByteArray(lineFeedBytes, '\n'));
    case BadFile::CrsOnly:
        return writeFile(path, QByteArray(lineFeedBytes, '\r'));
    case BadFile::LastLineAtBudget:
        return makeEndingWithAB(path, readingBudget);
    case BadFile::LastLineOverBudget:
        return makeEndingWithAB(path, readingBudget + 1);
    case BadFile::UnendedLastLineAtBudget:
        return makeEndingWithAB(path, readingBudget, false);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(BadFile)

void TestDataFiles::badFiles_data()
{
    QTest::addColumn<BadFile>("kind");
    QTest::addColumn<QString>("meaning");    // of the two-flag lookup of AB
    QTest::addColumn<int>("lastLineNo");     // of that lookup
    QTest::addColumn<int>("listedLines");    // by a listing of the file
    QTest::addColumn<QString>("lastListed"); // the last line listed
    QTest::addColumn<int>("tableLines");     // of the file read as a table

    const QString none;
    const int lines = listedLinesLimit;
    QTest::newRow("missing data folder") << BadFile::MissingFolder << "" << 0 << 0 << none << 0;
    QTest::newRow("missing file") << BadFile::MissingFile << "" << 0 << 0 << none << 0;
    QTest::newRow("folder where the file should be")
        << BadFile::FolderInstead << "" << 0 << 0 << none << 0;
    QTest::newRow("pipe where the file should be") << BadFile::Pipe << "" << 0 << 0 << none << 0;
    QTest::newRow("endless device where the file should be")
        << BadFile::Device << "" << 0 << 0 << none << 0;
    QTest::newRow("link to /proc/self/pagemap") << BadFile::KernelFile << "" << 0 << 0 << none << 0;
    // A kernel file of lines, read at once, would be listed if it were read.
    QTest::newRow("link to /proc/self/maps") << BadFile::KernelLines << "" << 0 << 0 << none << 0;
    QTest::newRow("dangling link") << BadFile::DanglingLink << "" << 0 << 0 << none << 0;
    QTest::newRow("file that cannot be opened") << BadFile::Unreadable << "" << 0 << 0 << none << 0;
    // Each undefined byte becomes one U+0098. The first line has three of them as its head and
    // does not match; the second has two as its meaning, and both lines are listed.
    QTest::newRow("bytes Windows-1251 leaves undefined")
        << BadFile::UndefinedBytes << QString(2, undefinedByte) << 2 << 2
        << QStringLiteral("AB   ") + QString(2, undefinedByte) << 2;
    // A line that has not ended when the budget is spent was never read.
    QTest::newRow("100 MB line without a line end, matching")
        << BadFile::HugeLineMatching << "" << 0 << 0 << none << 0;
    QTest::newRow("100 MB line without a line end, other code")
        << BadFile::HugeLineOther << "" << 0 << 0 << none << 0;
    QTest::newRow("1 GiB line of NULs") << BadFile::GibibyteLine << "" << 0 << 0 << none << 0;
    QTest::newRow("8 GiB sparse file")
        << BadFile::SparseEightGibibytes << "" << 0 << 0 << none << 0;
    QTest::newRow("huge file, its only AB past the bound")
        << BadFile::HugeFile << "" << 1806 << lines
        << QStringLiteral("990  filler line of forty bytes......") << tableFieldLimit;
    QTest::newRow("1.9 MB of line feeds")
        << BadFile::LineFeedsOnly << "" << 1806 << lines << "" << tableFieldLimit;
    // One line of CRs, kept up to the listing's line limit, each CR a blank.
    QTest::newRow("a file of CRs only")
        << BadFile::CrsOnly << "" << 1 << 1 << QString(listingLineLimit, u' ') << 1;
}

// Puts one bad file through the lookup, the listing and the table in turn. A kind that cannot be
// read has to look like an empty file to each of them, with nothing found, listed or counted.
void TestDataFiles::badFiles()
{
    QFETCH(BadFile, kind);
    QFETCH(QString, meaning);
    QFETCH(int, lastLineNo);
    QFETCH(int, listedLines);
    QFETCH(QString, lastListed);
    QFETCH(int, tableLines);

    QTemporaryDir dir;
    const QString folder = dir.filePath(kind == BadFile::MissingFolder ? QStringLiteral("NoData")
                                                                       : QStringLiteral("Data"));
    if (kind != BadFile::MissingFolder)
        QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/ksv1.txt");
    QVERIFY(makeBadFile(kind, path));
    // Permission bits do not bind a superuser, for whom the file would open and the expected zeros
    // be wrong; the row is then skipped.
    if (kind == BadFile::Unreadable && QFile(path).open(QIODevice::ReadOnly))
        QSKIP("this user reads files whatever their permissions");

    constexpr int keep = 4 + 350;
    const LookupResult result =
        lineLookup(path, QStringLiteral("AB"), 1806, HeadRule::TrimmedThree, keep);
    QCOMPARE(cutMeaning(result.foundLine, 5, 350, true), meaning);
    QCOMPARE(result.lastLineNo, lastLineNo);
    QVERIFY(result.lastLine.size() <= keep);

    int listed = 0;
    QString last;
    qsizetype longest = 0;
    listFile(path, [&](const QString &line) {
        ++listed;
        last = line;
        longest = std::max(longest, line.size());
    });
    QCOMPARE(listed, listedLines);
    QCOMPARE(last, lastListed);
    QVERIFY(longest <= listingLineLimit);

    const QString table = tableText(path);
    // Line breaks in the table are CR LF, so counting them counts the lines. The expression below
    // then looks for a CR not followed by LF, a break this count would miss.
    QCOMPARE(table.count(QLatin1String("\r\n")), tableLines);
    QVERIFY(!table.contains(QRegularExpression(QStringLiteral("\r(?!\n)"))));
}

// The budget counts every byte read: the last line of a file of exactly the
// budget is read, one byte more and that line is never read.
void TestDataFiles::budget_data()
{
    QTest::addColumn<BadFile>("kind");
    QTest::addColumn<bool>("found");
    QTest::newRow("file of exactly the budget") << BadFile::LastLineAtBudget << true;
    QTest::newRow("one byte over the budget") << BadFile::LastLineOverBudget << false;
    QTest::newRow("file of exactly the budget, no final line end")
        << BadFile::UnendedLastLineAtBudget << true;
}

// readingBudget serves as the line bound too. A line here takes at least one byte, so the AB line
// always has a number below that bound, and whether it is found depends on the budget of bytes
// alone.
void TestDataFiles::budget()
{
    QFETCH(BadFile, kind);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ksv1.txt"));
    QVERIFY(makeBadFile(kind, path));
    // Past every line but the last: an unbounded lookup sees whether it is read.
    const LookupResult result =
        lineLookup(path, QStringLiteral("AB"), readingBudget, HeadRule::TrimmedThree, 354);
    QCOMPARE(!result.foundLine.isEmpty(), found);
}

// A line that the budget cuts short is not read, and the line before it is the
// last one read, intact, though the bytes after it were read over it.
void TestDataFiles::lastLineBeforeBudget()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ksv1.txt"));
    // Lines of 32 bytes: the last whole one starts at a 64 KB boundary, so a
    // reader reading in such pieces holds it whole and then reads over it.
    const QByteArray filler = "AA   " + QByteArray(25, 'f') + "\r\n";
    const QByteArray last = "AC   the last whole line";
    QByteArray bytes;
    // A filler line has 5 + 25 + 2 = 32 bytes. The lines stop 1 MiB short of the budget, which
    // leaves room for the last whole line and a long run of z behind it.
    const qsizetype lines = (readingBudget - (1 << 20)) / filler.size();
    bytes.reserve(readingBudget + 1);
    for (qsizetype n = 0; n < lines; ++n)
        bytes += filler;
    bytes += last + "\r\n";
    // Fills the file up to one byte over the budget. The run of z has no line end, so it is still
    // open when the budget is spent and must not replace the AC line as the last one read.
    bytes += QByteArray(readingBudget + 1 - bytes.size(), 'z');
    QVERIFY(writeFile(path, bytes));
    const LookupResult result =
        lineLookup(path, QStringLiteral("AB"), readingBudget, HeadRule::TrimmedThree, 354);
    QVERIFY(result.foundLine.isEmpty());
    QCOMPARE(result.lastLine, QString::fromLatin1(last));
    QCOMPARE(result.lastHead, QStringLiteral("AC"));
    QCOMPARE(result.lastLineNo, int(lines) + 1);
}

// Whether a byte entry reads as its file does is the concern of the fuzz
// targets' seed corpus; here the in-memory input shows the same limits.
void TestDataFiles::memoryInputSameAsFile()
{
    const QByteArray bytes = "AA   x\rz\r\nAB   y\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ksv1.txt"));
    QVERIFY(writeFile(path, bytes));
    const auto lookupOf = [](const DataInput &input) {
        const LookupResult r =
            lineLookup(input, QStringLiteral("AB"), 1806, HeadRule::TrimmedThree, 354);
        return QStringList{r.foundLine, r.lastHead, r.lastLine, QString::number(r.lastLineNo)};
    };
    QCOMPARE(lookupOf(DataInput::memory(bytes)), lookupOf(DataInput::file(path)));
    QStringList fromMemory, fromFile;
    listFileWhile(DataInput::memory(bytes),
                  [&](const QString &l) { return fromMemory << l, true; });
    listFileWhile(DataInput::file(path), [&](const QString &l) { return fromFile << l, true; });
    QCOMPARE(fromMemory, fromFile);
    QCOMPARE(fromFile, (QStringList{"AA   x z", "AB   y"}));
}

// Every byte but the line ends, in one line: the lookup's and the listing's
// text is what Qt's own Windows-1251 converter makes of those bytes.
void TestDataFiles::everyByteDecodedAsQtDecodesIt()
{
    // Begins with AB so that the prefix rule matches. With the 254 values added, NUL among them,
    // the line has 257 bytes.
    QByteArray bytes("AB ");
    for (int b = 0; b < 256; ++b) {
        if (b != '\n' && b != '\r')
            bytes.append(char(b));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bytes.txt"));
    QVERIFY(writeFile(path, bytes + "\r\n"));
    QStringDecoder qt("windows-1251");
    const QString expected = qt.decode(bytes);
    QVERIFY(!qt.hasError());

    // Bound 1 is enough for a file of one line, and 1000 lies above its 257 characters, so
    // foundLine comes back uncut and can be compared whole.
    const LookupResult found = lineLookup(path, QStringLiteral("AB"), 1, HeadRule::Prefix, 1000);
    QCOMPARE(found.foundLine, expected);
    QStringList listed;
    listFile(path, [&listed](const QString &line) { listed.append(line); });
    QCOMPARE(listed, QStringList{expected});
    // A code with a character the encoding lacks matches nothing.
    QVERIFY(
        lineLookup(path, QStringLiteral("A\u4E00"), 1, HeadRule::Prefix, 1000).foundLine.isEmpty());
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "test_linelookup.moc"
