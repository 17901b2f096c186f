// SPDX-License-Identifier: GPL-3.0-or-later
// Validation of the real data set, as the build writes it into Data/: every
// file in the form and layout the program reads, every signal of the Code in
// its files, and every subsection pick decoding to its signal's meaning.
#include "core/bytesource.h"
#include "core/codetables.h"
#include "core/dataset.h"
#include "core/fieldreader.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "core/linelookup.h"
#include "core/morse.h"
#include "core/morsemeanings.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

const QString dataFolder = QStringLiteral(KRYU71_BUILD_DIR "/Data/");
const QString codeListPath = QStringLiteral(KRYU71_SOURCE_DIR "/tests/data/corpus_codes.txt");
const QString identicalEnglishPath =
    QStringLiteral(KRYU71_SOURCE_DIR "/tests/data/identical_english.txt");
const QString icebreakerListPath =
    QStringLiteral(KRYU71_SOURCE_DIR "/tests/data/icebreaker_codes.txt");

using dataset::generalBound;
using dataset::medicalBound;
constexpr int letterBound = dataset::singleLetterBound;
constexpr int meaningColumn = dataset::threeFlagCut.startColumn;

const QStringList generalSubsections = {QStringLiteral("or1.txt"), QStringLiteral("or2.txt"),
                                        QStringLiteral("or3.txt"), QStringLiteral("or4.txt"),
                                        QStringLiteral("or5.txt"), QStringLiteral("or6.txt"),
                                        QStringLiteral("or7.txt"), QStringLiteral("or8.txt")};
const QStringList medicalSubsections = {QStringLiteral("mr1.txt"), QStringLiteral("mr2.txt")};

QStringList readLines(const QString &fileName)
{
    QStringList lines;
    listFile(dataFolder + fileName, [&lines](const QString &line) { lines.append(line); });
    return lines;
}

// The code of a signal-file line: columns 1 to 3 without the blank of a
// two-letter signal.
QString codeOf(const QString &line)
{
    return line.left(3).trimmed();
}

// The item index of `text` among the items of the two- and three-flag
// selectors; -1 when no item carries it.
int selectorIndex(const QString &text)
{
    for (int i = 0; i < flagCount; ++i) {
        if (flagEntry(i).selectorItem == text)
            return i;
    }
    return -1;
}

struct Listed
{
    QString code;
    QString file; // the subsection file that lists it
};

// The signal codes of the Code, in its order (tests/data/corpus_codes.txt).
QList<Listed> codeList()
{
    QList<Listed> listed;
    QFile file(codeListPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return listed;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 2)
            listed.append({parts[0], parts[1] + QStringLiteral(".txt")});
    }
    return listed;
}

bool isMedical(const QString &code)
{
    return code.size() == 3 && code[2].isLetter();
}

// The meaning the program shows for `code`: a single letter from the
// single-letter file under its selector word, two flags and three flags from
// the general-section file, a medical signal from the medical file.
QString meaningOf(const QString &code)
{
    LookupResult found;
    dataset::MeaningCut cut = dataset::threeFlagCut;
    if (code.size() == 1) {
        const int flag = code[0].unicode() - 'A';
        if (flag < 0 || flag > lastLetterFlag)
            return {};
        const QString word = flagEntry(flag).combo1Item;
        found = lineLookup(dataFolder + dataset::singleLetterFile, word, letterBound,
                           HeadRule::Prefix, listingLineLimit);
        cut = dataset::singleLetterCut(word);
    } else if (code.size() == 2) {
        found = lineLookup(dataFolder + dataset::generalFile, code, generalBound,
                           HeadRule::TrimmedThree, listingLineLimit);
        cut = dataset::twoFlagCut(code);
    } else if (isMedical(code)) {
        found = lineLookup(dataFolder + dataset::medicalFile, code, medicalBound,
                           HeadRule::ExactThree, listingLineLimit);
    } else {
        found = lineLookup(dataFolder + dataset::generalFile, code, generalBound,
                           HeadRule::ExactThree, listingLineLimit);
    }
    return cutMeaning(found.foundLine, cut.startColumn, cut.greatestLength,
                      cut.removeLeadingBlanks);
}

// Every meaning of the three signal files, with the code it belongs to.
QList<QPair<QString, QString>> allMeanings()
{
    QList<QPair<QString, QString>> meanings;
    for (int flag = 0; flag <= lastLetterFlag; ++flag) {
        const QString code = flagEntry(flag).selectorItem;
        meanings.append({code, meaningOf(code)});
    }
    for (const QString &file : {dataset::generalFile, dataset::medicalFile}) {
        for (const QString &line : readLines(file))
            meanings.append({codeOf(line), line.mid(meaningColumn - 1)});
    }
    return meanings;
}

// The table files by the names the meanings cite them with (Cyrillic М).
const QHash<QString, QString> &tableFiles()
{
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> byName;
        for (const dataset::SupplementTable &table : dataset::supplementTables)
            byName.insert(table.name, table.file);
        return byName;
    }();
    return files;
}

} // namespace

class TestDataset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileForm_data();
    void fileForm();
    void signalFileLayout_data();
    void signalFileLayout();
    void everySignalInItsFiles_data();
    void everySignalInItsFiles();
    void singleLetters_data();
    void singleLetters();
    void singleLetterMeaningsInOneColumn();
    void subsectionPicks_data();
    void subsectionPicks();
    void tables_data();
    void tables();
    void identicalEnglishIdenticalRussian_data();
    void identicalEnglishIdenticalRussian();
    void citedTablesExist();
    void complementsTheSignalsNeed_data();
    void complementsTheSignalsNeed();
    void icebreakerSignals_data();
    void icebreakerSignals();
    void distressSignals();
    void phoneticTable();
    void procedureSignalMeanings();

private:
    QList<Listed> listed;
};

void TestDataset::initTestCase()
{
    listed = codeList();
    QVERIFY2(!listed.isEmpty(), qPrintable(codeListPath + QStringLiteral(" holds no code")));
}

void TestDataset::fileForm_data()
{
    QTest::addColumn<QString>("fileName");
    const QStringList names =
        QStringList{dataset::singleLetterFile,    dataset::generalFile,
                    dataset::medicalFile,         QStringLiteral("tabl1.txt"),
                    QStringLiteral("tabl2.txt"),  QStringLiteral("tabl3.txt"),
                    QStringLiteral("tablM1.txt"), QStringLiteral("tablM2.txt"),
                    QStringLiteral("tablM3.txt"), morsemeanings::file,
                    codetables::icebreakerFile,   codetables::distressFile,
                    codetables::phoneticFile} +
        generalSubsections + medicalSubsections;
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Windows-1251 text, every line ended by CR LF, read by the program line for
// line as written; no tab, no blank at a line's end, no empty line except the
// one that parts the single letters from the letters with numerals.
void TestDataset::fileForm()
{
    QFETCH(QString, fileName);
    QFile file(dataFolder + fileName);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.isEmpty());
    QVERIFY2(bytes.endsWith("\r\n"), "the last line has no CR LF");
    QList<QByteArray> rawLines = bytes.split('\n');
    rawLines.removeLast();
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        const QByteArray &raw = rawLines[i];
        const QByteArray where = fileName.toUtf8() + ':' + QByteArray::number(i + 1);
        QVERIFY2(raw.endsWith('\r') && raw.count('\r') == 1, where + ": not ended by CR LF");
        // 0x98 is the one byte that Windows-1251 leaves unassigned.
        QVERIFY2(!raw.contains('\x98') && !raw.contains('\t') && !raw.contains('\0'),
                 where + ": a byte no data line holds");
        QVERIFY2(!raw.endsWith(" \r"), where + ": blank at the line end");
        const bool partingLine = fileName == dataset::singleLetterFile && i >= letterBound;
        QVERIFY2(raw.size() > 1 || partingLine, where + ": empty line");
    }
    QCOMPARE(readLines(fileName).size(), rawLines.size());
}

void TestDataset::signalFileLayout_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("lineBound");
    QTest::addColumn<bool>("medical");
    QTest::newRow("ksv1.txt") << dataset::generalFile << generalBound << false;
    QTest::newRow("medic.txt") << dataset::medicalFile << medicalBound << true;
    for (const QString &name : generalSubsections)
        QTest::newRow(qPrintable(name)) << name << generalBound << false;
    for (const QString &name : medicalSubsections)
        QTest::newRow(qPrintable(name)) << name << medicalBound << true;
}

// Code in columns 1 to 3 (two letters and a blank, two letters and a digit, or
// three letters in the medical section), blanks in columns 4 and 5, the meaning
// from column 6, each code once, within the line bound.
void TestDataset::signalFileLayout()
{
    QFETCH(QString, fileName);
    QFETCH(int, lineBound);
    QFETCH(bool, medical);
    static const QRegularExpression general(QStringLiteral("^[A-Z]{2}[ 0-9]  \\S"));
    static const QRegularExpression medicalLine(QStringLiteral("^[A-Z]{3}  \\S"));
    const QStringList lines = readLines(fileName);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.size() <= lineBound, qPrintable(QString::number(lines.size())));
    QSet<QString> codes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QByteArray where =
            fileName.toUtf8() + ':' + QByteArray::number(i + 1) + ": " + line.left(40).toUtf8();
        QVERIFY2((medical ? medicalLine : general).match(line).hasMatch(), where);
        const QString code = codeOf(line);
        QVERIFY2(!codes.contains(code), where + " (code given twice)");
        codes.insert(code);
    }
}

void TestDataset::everySignalInItsFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("expected");
    QStringList general;
    QStringList medical;
    QHash<QString, QStringList> bySubsection;
    for (const Listed &entry : std::as_const(listed)) {
        (isMedical(entry.code) ? medical : general).append(entry.code);
        bySubsection[entry.file].append(entry.code);
    }
    QTest::newRow("ksv1.txt") << dataset::generalFile << general;
    QTest::newRow("medic.txt") << dataset::medicalFile << medical;
    for (const QString &name : generalSubsections + medicalSubsections)
        QTest::newRow(qPrintable(name)) << name << bySubsection.value(name);
}

// Every base signal and complement of the Code, in the Code's order, and no
// code of another: the section files hold all of them, each subsection file
// those of its subsection.
void TestDataset::everySignalInItsFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, expected);
    QVERIFY(!expected.isEmpty());
    QStringList codes;
    for (const QString &line : readLines(fileName))
        codes.append(codeOf(line));
    const QSet<QString> have(codes.cbegin(), codes.cend());
    QStringList missing;
    for (const QString &code : std::as_const(expected)) {
        if (!have.contains(code))
            missing.append(code);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(u' ')));
    QCOMPARE(codes, expected);
}

void TestDataset::singleLetters_data()
{
    QTest::addColumn<int>("flag");
    for (int flag = 0; flag <= lastLetterFlag; ++flag)
        QTest::newRow(qPrintable(flagEntry(flag).combo1Item)) << flag;
}

// The line of each letter is found under its single-letter selector word, at
// the letter's own place among the first 26 lines, and the meaning the program
// cuts from it is the whole meaning.
void TestDataset::singleLetters()
{
    QFETCH(int, flag);
    const QString word = flagEntry(flag).combo1Item;
    const LookupResult found = lineLookup(dataFolder + dataset::singleLetterFile, word, letterBound,
                                          HeadRule::Prefix, listingLineLimit);
    QVERIFY2(!found.foundLine.isEmpty(), qPrintable(word));
    QCOMPARE(found.lastLineNo, flag + 1);
    QCOMPARE(found.foundLine.mid(word.size(), 1), QStringLiteral(" "));
    const dataset::MeaningCut cut = dataset::singleLetterCut(word);
    const QString meaning =
        cutMeaning(found.foundLine, cut.startColumn, cut.greatestLength, cut.removeLeadingBlanks);
    QVERIFY(!meaning.isEmpty());
    QCOMPARE(meaning, found.foundLine.mid(word.size()).trimmed());
}

// Command1 shows the file whole: the meanings of the 26 letters begin in one
// column.
void TestDataset::singleLetterMeaningsInOneColumn()
{
    const QStringList lines = readLines(dataset::singleLetterFile);
    QVERIFY(lines.size() >= letterBound);
    QSet<qsizetype> columns;
    for (int i = 0; i < letterBound; ++i) {
        const QString &line = lines[i];
        qsizetype column = flagEntry(i).combo1Item.size();
        while (column < line.size() && line[column] == QLatin1Char(' '))
            ++column;
        columns.insert(column);
    }
    QCOMPARE(columns.size(), 1);
}

void TestDataset::subsectionPicks_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("medical");
    for (const QString &name : generalSubsections)
        QTest::newRow(qPrintable(name)) << name << false;
    for (const QString &name : medicalSubsections)
        QTest::newRow(qPrintable(name)) << name << true;
}

// A pick puts the line's three characters into the flag selectors, and the
// selectors decode the signal from the section file: each character must be
// an item of its selector (a blank after a two-letter signal, a letter as the
// second flag of a medical signal), the lookup must meet the very same line,
// and the meaning shown must be the line's whole meaning.
void TestDataset::subsectionPicks()
{
    QFETCH(QString, fileName);
    QFETCH(bool, medical);
    const QString sectionPath =
        dataFolder + (medical ? dataset::medicalFile : dataset::generalFile);
    const QStringList lines = readLines(fileName);
    QVERIFY(!lines.isEmpty());
    QStringList failures;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString where = fileName + u':' + QString::number(i + 1) + u' ' + line.left(3);
        const int first = selectorIndex(line.mid(0, 1));
        const int second = selectorIndex(line.mid(1, 1));
        const bool twoFlags = !medical && line.mid(2, 1) == QLatin1String(" ");
        const int third = selectorIndex(line.mid(2, 1));
        if (first < 0 || second < 0 || (!twoFlags && third < 0) ||
            (medical && second > lastLetterFlag)) {
            failures.append(where + QStringLiteral(": not a choice of the selectors"));
            continue;
        }
        LookupResult found;
        QString meaning;
        if (twoFlags) {
            const QString code = line.left(2);
            found = lineLookup(sectionPath, code, generalBound, HeadRule::TrimmedThree,
                               listingLineLimit);
            const dataset::MeaningCut cut = dataset::twoFlagCut(code);
            meaning = cutMeaning(found.foundLine, cut.startColumn, cut.greatestLength,
                                 cut.removeLeadingBlanks);
        } else {
            found = lineLookup(sectionPath, line.left(3), medical ? medicalBound : generalBound,
                               HeadRule::ExactThree, listingLineLimit);
            const dataset::MeaningCut cut = dataset::threeFlagCut;
            meaning = cutMeaning(found.foundLine, cut.startColumn, cut.greatestLength,
                                 cut.removeLeadingBlanks);
        }
        if (found.foundLine != line)
            failures.append(where + QStringLiteral(": the section file has another line"));
        else if (meaning.isEmpty() || meaning != line.mid(meaningColumn - 1))
            failures.append(where + QStringLiteral(": the meaning is cut"));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

void TestDataset::tables_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("firstItem");
    QTest::addColumn<int>("lastItem"); // 0: as many as the table has
    QTest::newRow("tabl1.txt") << QStringLiteral("tabl1.txt") << 1 << 4;
    QTest::newRow("tabl2.txt") << QStringLiteral("tabl2.txt") << 0 << 9;
    QTest::newRow("tabl3.txt") << QStringLiteral("tabl3.txt") << 0 << 9;
    QTest::newRow("tablM1.txt") << QStringLiteral("tablM1.txt") << 1 << 0;
    QTest::newRow("tablM2.txt") << QStringLiteral("tablM2.txt") << 1 << 0;
    QTest::newRow("tablM3.txt") << QStringLiteral("tablM3.txt") << 1 << 0;
}

// A table shows as its title and then one numbered item a line: every line of
// the file is one non-empty field (a comma inside an item needs the quotes),
// and the items are numbered in order without a gap.
void TestDataset::tables()
{
    QFETCH(QString, fileName);
    QFETCH(int, firstItem);
    QFETCH(int, lastItem);
    static const QRegularExpression item(QStringLiteral("^(\\d+) — \\S"));
    const QStringList lines = readLines(fileName);
    QVERIFY(lines.size() >= 2);
    int expected = firstItem;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lineFields(lines[i]);
        const QByteArray where = fileName.toUtf8() + ':' + QByteArray::number(i + 1);
        QVERIFY2(fields.size() == 1 && !fields[0].isEmpty(), where + ": not one field");
        const QRegularExpressionMatch match = item.match(fields[0]);
        if (i == 0) {
            QVERIFY2(!match.hasMatch(), where + ": the title is missing");
            continue;
        }
        QVERIFY2(match.hasMatch(), where + ": not a numbered item");
        QCOMPARE(match.captured(1).toInt(), expected);
        ++expected;
    }
    if (lastItem > 0)
        QCOMPARE(expected - 1, lastItem);
    const QString shown = tableText(dataFolder + fileName);
    QCOMPARE(shown.count(QStringLiteral("\r\n")), lines.size());
}

void TestDataset::identicalEnglishIdenticalRussian_data()
{
    QTest::addColumn<QStringList>("codes");
    QFile file(identicalEnglishPath);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QTest::newRow(qPrintable(line)) << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
}

// Signals with the same English meaning in the Code show the same Russian one.
void TestDataset::identicalEnglishIdenticalRussian()
{
    QFETCH(QStringList, codes);
    QVERIFY(codes.size() >= 2);
    const QString first = meaningOf(codes.first());
    QVERIFY2(!first.isEmpty(), qPrintable(codes.first()));
    for (const QString &code : std::as_const(codes).mid(1))
        QVERIFY2(meaningOf(code) == first,
                 qPrintable(code + QStringLiteral(": ") + meaningOf(code) + QStringLiteral("\n") +
                            codes.first() + QStringLiteral(": ") + first));
}

// A meaning that cites a table ("таблицы III", "таблицы М-II") names one of
// the six tables, and that table's file holds its title and items.
void TestDataset::citedTablesExist()
{
    static const QRegularExpression mention(QStringLiteral("таблиц"));
    static const QRegularExpression citation(
        QStringLiteral("таблицы ((?:М-)?(?:III|II|I))(?![A-Za-z])"));
    QSet<QString> cited;
    QStringList failures;
    for (const auto &[code, meaning] : allMeanings()) {
        qsizetype named = 0;
        for (const QRegularExpressionMatch &m : citation.globalMatch(meaning)) {
            cited.insert(m.captured(1));
            ++named;
        }
        if (named != meaning.count(mention))
            failures.append(code + QStringLiteral(": cites a table by no table's name"));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(cited.size(), tableFiles().size());
    for (const QString &name : std::as_const(cited)) {
        const QStringList lines = readLines(tableFiles().value(name));
        QVERIFY2(lines.size() >= 2 && !lines[1].isEmpty(), qPrintable(name));
    }
}

void TestDataset::complementsTheSignalsNeed_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    struct Row
    {
        const char *code;
        const char *table;
        int item;
        const char *text;
    };
    // Numbers are stable: a complement keeps its number once given.
    static const Row rows[] = {
        {"MBF", "М-I", 1, "Голова"},
        {"MBF", "М-I", 20, "Надплечье"},
        {"MNU", "М-I", 68, "Плечевой сустав"},
        {"MGB", "М-I", 69, "Ключица"},
        {"MGB", "М-I", 70, "Таз"},
        {"MGB", "М-I", 71, "Череп"},
        {"MKP", "М-I", 72, "Затылок"},
        {"MLG", "М-I", 73, "Крестец"},
        {"MJJ", "М-I", 74, "Правая половина живота"},
        {"MJJ", "М-I", 75, "Левая половина живота"},
        {"MJJ", "М-I", 76, "Правая подвздошная область"},
        {"MDF", "М-I", 78, "Предстательная железа"},
        {"MDF", "М-I", 79, "Яичник"},
        {"MQL", "М-I", 80, "Трахея"},
        {"MCZ", "М-I", 81, "Рука"},
        {"MKT", "М-I", 82, "Нога"},
        {"MEU", "М-I", 83, "Туловище"},
        {"MJJ", "М-I", 84, "Пупочная область"},
        {"MQE", "М-II", 4, "Аппендицит"},
        {"MQE", "М-II", 58, "Бешенство"},
        {"MQE", "М-II", 59, "Чесотка"},
        {"MQE", "М-II", 60, "Аллергическая реакция"},
        {"MQE", "М-II", 61, "Анафилактический шок"},
        {"MQE", "М-II", 62, "Краснуха"},
        {"MQE", "М-II", 63, "Коклюш"},
        {"MQE", "М-II", 64, "Перитонит"},
        {"MQE", "М-II", 65, "Холецистит"},
        {"MQE", "М-II", 66, "Панкреатит"},
        {"MQE", "М-II", 67, "Гипогликемия"},
        {"MTD", "М-III", 2, "Эпинефрин"},
        {"MTD", "М-III", 10, "Бензилбензоат"},
        {"MTD", "М-III", 16, "Хлорохин"},
        {"MTD", "М-III", 25, "Генцианвиолет"},
        {"MTD", "М-III", 42, "Прометазин"},
        {"MTD", "М-III", 56, "Метоклопрамид"},
        {"MTD", "М-III", 57, "Соли для пероральной регидратации"},
        {"MTD", "М-III", 58, "Ципрофлоксацин (ушные капли)"},
    };
    for (const Row &r : rows)
        QTest::addRow("%s %s %02d", r.code, r.table, r.item)
            << QString::fromLatin1(r.code) << QString::fromUtf8(r.table) << r.item
            << QString::fromUtf8(r.text);
}

// What a medical signal needs to say stands in the table it cites, under
// the number a doctor is given.
void TestDataset::complementsTheSignalsNeed()
{
    QFETCH(QString, code);
    QFETCH(QString, table);
    QFETCH(int, item);
    QFETCH(QString, text);
    const QString meaning = meaningOf(code);
    QVERIFY2(meaning.contains(QStringLiteral("таблицы ") + table + u')'), qPrintable(meaning));
    const QString wanted = QStringLiteral("%1 — ").arg(item, 2, 10, QLatin1Char('0')) + text;
    QStringList items;
    for (const QString &line : readLines(tableFiles().value(table)))
        items.append(lineFields(line).value(0));
    const bool found = std::any_of(items.cbegin(), items.cend(),
                                   [&wanted](const QString &i) { return i.startsWith(wanted); });
    QVERIFY2(found, qPrintable(wanted));
}

void TestDataset::icebreakerSignals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("bothRoles");
    QFile file(icebreakerListPath);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(icebreakerListPath));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '));
        QVERIFY2(parts.size() == 2, qPrintable(line));
        QTest::newRow(qPrintable(parts[0])) << parts[0] << (parts[1] == QLatin1String("both"));
    }
}

// Every signal of the Code's icebreaker table is in the file as a hoist the
// program can draw, with its meaning from the icebreaker and, for the signals
// both ships make, from the assisted ship; no line of the file is passed over.
void TestDataset::icebreakerSignals()
{
    QFETCH(QString, code);
    QFETCH(bool, bothRoles);
    const QString path = dataFolder + codetables::icebreakerFile;
    const QList<codetables::IcebreakerSignal> signalList =
        codetables::readIcebreakerSignals(DataInput::file(path));
    QCOMPARE(signalList.size(), readLines(codetables::icebreakerFile).size());
    int found = 0;
    for (const codetables::IcebreakerSignal &s : signalList) {
        QVERIFY2(!hoist::hoistOf(s.code).isEmpty(), qPrintable(s.code));
        if (s.code != code)
            continue;
        ++found;
        QVERIFY(!s.fromIcebreaker.trimmed().isEmpty());
        QCOMPARE(s.fromAssisted.trimmed().isEmpty(), !bothRoles);
    }
    QCOMPARE(found, 1);
}

// Every way of making a signal of distress is represented, a signal with a
// code is a hoist, and the file holds near-misses that do not mean distress.
// A general signal listed as distress says so in its own meaning.
void TestDataset::distressSignals()
{
    const QString path = dataFolder + codetables::distressFile;
    const QList<codetables::DistressSignal> signalList =
        codetables::readDistressSignals(DataInput::file(path));
    QCOMPARE(signalList.size(), readLines(codetables::distressFile).size());
    QSet<int> made;
    int nearMisses = 0;
    for (const codetables::DistressSignal &s : signalList) {
        QVERIFY2(!s.text.trimmed().isEmpty(), qPrintable(s.code));
        if (s.distress)
            made.insert(int(s.means));
        else
            ++nearMisses;
        if (s.code.isEmpty())
            continue;
        QVERIFY2(!hoist::hoistOf(s.code).isEmpty(), qPrintable(s.code));
        if (s.code.size() == 2) {
            const bool saysDistress = meaningOf(s.code).contains(QStringLiteral("бедстви"));
            QVERIFY2(saysDistress == s.distress, qPrintable(s.code));
        }
    }
    for (const codetables::MeansName &name : codetables::meansNames)
        QVERIFY2(made.contains(int(name.means)), qPrintable(name.tag));
    QVERIFY(nearMisses > 0);
}

// Every letter and figure once, in order, the letters under the words of the
// single-letter selector, with a Russian word whose stress falls on one of
// its vowels; and the rule for spelling figures.
void TestDataset::phoneticTable()
{
    const QString path = dataFolder + codetables::phoneticFile;
    const codetables::PhoneticTable table = codetables::readPhoneticTable(DataInput::file(path));
    QCOMPARE(table.words.size() + 1, readLines(codetables::phoneticFile).size());
    QVERIFY(!table.figureRule.trimmed().isEmpty());
    QStringList letters;
    QString figures;
    for (const codetables::SpokenWord &w : table.words) {
        QVERIFY2(codetables::russianVowelCount(w.russian) > 0, qPrintable(w.latin));
        if (w.kind == codetables::SpokenKind::Letter) {
            letters.append(w.character);
            const int flag = hoist::flagIndexOf(w.character.isEmpty() ? QChar() : w.character[0]);
            QVERIFY2(w.character.size() == 1 && flag >= 0 && flag <= lastLetterFlag,
                     qPrintable(w.character));
            QCOMPARE(w.latin.toLower(), flagEntry(flag).combo1Item.toLower());
            QVERIFY2(w.stressedVowel > 0, qPrintable(w.latin));
        } else if (w.kind == codetables::SpokenKind::Figure) {
            figures.append(w.character);
        }
    }
    QStringList allLetters;
    for (int flag = 0; flag <= lastLetterFlag; ++flag)
        allLetters.append(flagEntry(flag).selectorItem);
    QCOMPARE(letters, allLetters);
    QCOMPARE(figures, QStringLiteral("0123456789"));
}

// The procedure signals of light and sound: a title, then every signal the
// program sends once, each with its meaning whole (within the cut) and no
// line the reader would pass over.
void TestDataset::procedureSignalMeanings()
{
    const QStringList lines = readLines(morsemeanings::file);
    QCOMPARE(lines.size(), morse::procedureSignalCount + 1);
    QVERIFY(lineFields(lines.first()).size() == 1);
    QSet<QString> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lineFields(lines[i]);
        const QByteArray where = morsemeanings::file.toUtf8() + ':' + QByteArray::number(i + 1);
        QVERIFY2(fields.size() == 2, where + ": not two fields (a comma outside the quotes?)");
        QVERIFY2(morse::procedureSignalOf(fields[0]) &&
                     morse::procedureSignalOf(fields[0])->letters == fields[0],
                 where + ": no procedure signal");
        QVERIFY2(!seen.contains(fields[0]), where + ": a second time");
        seen.insert(fields[0]);
        QVERIFY2(fields[1].size() <= morsemeanings::meaningLength, where + ": longer than the cut");
        QVERIFY2(fields[1].endsWith(u'.') || fields[1].endsWith(u'?') || fields[1].endsWith(u"..."),
                 where + ": not a whole sentence");
    }
    const QHash<QString, QString> meanings = morsemeanings::read(dataFolder + morsemeanings::file);
    for (const morse::ProcedureSignal &signal : morse::procedureSignals())
        QVERIFY2(!meanings.value(signal.letters).isEmpty(), qPrintable(signal.letters));
}

QTEST_GUILESS_MAIN(TestDataset)
#include "test_dataset.moc"
