// SPDX-License-Identifier: GPL-3.0-or-later
// The Morse code, the reading of a text for sending and the timing of its
// elements.
#include "core/morse.h"

#include "core/bytesource.h"
#include "core/morsemeanings.h"
#include "support/datafixture.h"

#include <QTest>

using morse::Element;

namespace {

// "+60 -180 ...": on or off for so many milliseconds.
QList<Element> elementsOf(const QString &text)
{
    // A token is a sign and a number: +60 becomes on for 60 ms, -180 off for 180 ms. Splitting
    // skips empty parts, so extra blanks where the long row strings are joined make no element.
    QList<Element> elements;
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        elements.append({token.startsWith(QLatin1Char('+')), token.mid(1).toDouble()});
    return elements;
}

QString shown(const QList<Element> &elements)
{
    QStringList tokens;
    for (const Element &e : elements)
        tokens.append((e.on ? QStringLiteral("+") : QStringLiteral("-")) +
                      QString::number(e.ms, 'f', 4));
    return tokens.join(QLatin1Char(' '));
}

} // namespace

// Follows a text through morse: readText splits it into words of characters or reports a bad one
// with its position, written shows them as dots and dashes, schedule turns them into timed
// elements and durationMs gives their length. The tests for procedure signals and meanings stand
// apart from that path.
class TestMorse : public QObject
{
    Q_OBJECT

private slots:
    void timing_data();
    void timing();
    void stretchedSpacingKeepsTheOverallSpeed_data();
    void stretchedSpacingKeepsTheOverallSpeed();
    void everyCharacterHasItsCode();
    void badText_data();
    void badText();
    void longTextIsCut();
    void procedureSignals_data();
    void procedureSignals();
    void meaningsAreReadNeverTrusted_data();
    void meaningsAreReadNeverTrusted();
};

// A dot lasts 1200 / wpm ms, 60 at 20 and 240 at 5. A dash takes three dots, the gap inside a
// character one, between characters three and between words seven. An overall speed of 0 leaves
// the gaps unstretched. The schedule ends with the last sounding element, without a gap behind it.
void TestMorse::timing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<int>("overall");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("elements");

    QTest::newRow("E 20") << "E" << 20 << 0 << "."
                          << "+60";
    QTest::newRow("e 5") << "e" << 5 << 0 << "."
                         << "+240";
    QTest::newRow("T 20") << "T" << 20 << 0 << "-"
                          << "+180";
    QTest::newRow("T 5") << "T" << 5 << 0 << "-"
                         << "+720";
    // The distress signal is one group, without the gaps between letters.
    QTest::newRow("SOS 20") << "SOS" << 20 << 0 << "...---..."
                            << "+60 -60 +60 -60 +60 -60 +180 -60 +180 -60 +180 -60 "
                               "+60 -60 +60 -60 +60";
    QTest::newRow("SOS 5") << "sos" << 5 << 0 << "...---..."
                           << "+240 -240 +240 -240 +240 -240 +720 -240 +720 -240 +720 -240 "
                              "+240 -240 +240 -240 +240";
    // Blanks make three words of one letter each, so the single group does not apply and the gaps
    // are 7 x 60 = 420 ms.
    QTest::newRow("S O S, three words") << "S O S" << 20 << 0 << "... / --- / ..."
                                        << "+60 -60 +60 -60 +60 -420 +180 -60 +180 -60 +180 -420 "
                                           "+60 -60 +60 -60 +60";
    QTest::newRow("SOSO, two letters more") << "SOSO" << 20 << 0 << "... --- ... ---"
                                            << "+60 -60 +60 -60 +60 -180 +180 -60 +180 -60 +180 "
                                               "-180 +60 -60 +60 -60 +60 -180 +180 -60 +180 -60 "
                                               "+180";
    QTest::newRow("PARIS 20") << "PARIS" << 20 << 0 << ".--. .- .-. .. ..."
                              << "+60 -60 +180 -60 +180 -60 +60 -180 +60 -60 +180 -180 "
                                 "+60 -60 +180 -60 +60 -180 +60 -60 +60 -180 +60 -60 +60 -60 +60";
    QTest::newRow("PARIS 5") << "PARIS" << 5 << 0 << ".--. .- .-. .. ..."
                             << "+240 -240 +720 -240 +720 -240 +240 -720 +240 -240 +720 -720 "
                                "+240 -240 +720 -240 +240 -720 +240 -240 +240 -720 "
                                "+240 -240 +240 -240 +240";
    QTest::newRow("CD3 20") << "CD3" << 20 << 0 << "-.-. -.. ...--"
                            << "+180 -60 +60 -60 +180 -60 +60 -180 +180 -60 +60 -60 +60 -180 "
                               "+60 -60 +60 -60 +60 -60 +180 -60 +180";
    // A barred signal is one character: no gap between its letters.
    QTest::newRow("AR 20") << "AR" << 20 << 0 << ".-.-."
                           << "+60 -60 +180 -60 +60 -60 +180 -60 +60";
    QTest::newRow("AR 5") << "ar" << 5 << 0 << ".-.-."
                          << "+240 -240 +720 -240 +240 -240 +720 -240 +240";
    QTest::newRow("<SK> in brackets") << "<sk>" << 20 << 0 << "...-.-"
                                      << "+60 -60 +60 -60 +60 -60 +180 -60 +60 -60 +180";
    QTest::newRow("AN, no signal, two letters") << "AN" << 20 << 0 << ".- -."
                                                << "+60 -60 +180 -180 +180 -60 +60";
    // AA is barred, without a letter gap inside it, when it comes three times as the call. Alone,
    // as in the next row, it is read as two letters.
    QTest::newRow("the call, each AA barred") << "AA AA AA" << 20 << 0 << ".-.- / .-.- / .-.-"
                                              << "+60 -60 +180 -60 +60 -60 +180 -420 "
                                                 "+60 -60 +180 -60 +60 -60 +180 -420 "
                                                 "+60 -60 +180 -60 +60 -60 +180";
    QTest::newRow("AA alone, two letters") << "AA" << 20 << 0 << ".- .-"
                                           << "+60 -60 +180 -180 +60 -60 +180";
    QTest::newRow("two words 20") << "E T" << 20 << 0 << ". / -"
                                  << "+60 -420 +180";
    QTest::newRow("two words 5") << "E  T" << 5 << 0 << ". / -"
                                 << "+240 -1680 +720";
    QTest::newRow("two words, blanks around") << " E\tT " << 20 << 0 << ". / -"
                                              << "+60 -420 +180";
    // Characters at 20, gaps stretched to 5 overall: PARIS's 19 dots of gap
    // take the 12 s of a word at 5 less the 1.86 s of its characters.
    QTest::newRow("stretched, two words 20/5") << "E T" << 20 << 5 << ". / -"
                                               << "+60 -3735.7895 +180";
    // The gap dot is (12000 - 1860) / 19 = 533.6842 ms, and three of them stand between letters:
    // 1601.0526. The seven between words give the 3735.7895 of the row above.
    QTest::newRow("stretched, letters 20/5") << "ET" << 20 << 5 << ". -"
                                             << "+60 -1601.0526 +180";
    QTest::newRow("stretched, element gaps stay 20/10")
        << "IS" << 20 << 10 << ".. ..."
        << "+60 -60 +60 -653.6842 +60 -60 +60 -60 +60";
    // With equal speeds the same sum gives (3000 - 1860) / 19 = 60 ms, an ordinary dot, so
    // stretching changes nothing.
    QTest::newRow("overall as fast as the characters") << "ET" << 20 << 20 << ". -"
                                                       << "+60 -180 +180";
}

void TestMorse::timing()
{
    QFETCH(QString, text);
    QFETCH(int, wpm);
    QFETCH(int, overall);
    QFETCH(QString, written);
    QFETCH(QString, elements);

    const morse::Text read = morse::readText(text);
    QVERIFY(!read.badCharacter);
    QCOMPARE(morse::written(read), written);
    const QList<Element> got = morse::schedule(read, {wpm, overall});
    const QList<Element> expected = elementsOf(elements);
    // Comes before the loop because QCOMPARE leaves the function on a mismatch; the loop indexes
    // both lists by the length of the first.
    QCOMPARE(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        // On and off must agree exactly; the lengths may differ by less than a thousandth of a
        // millisecond, as the rows give the stretched gaps rounded to four decimals.
        QVERIFY2(got[i].on == expected[i].on && std::abs(got[i].ms - expected[i].ms) < 1e-3,
                 qPrintable(shown(got)));
    }
}

void TestMorse::stretchedSpacingKeepsTheOverallSpeed_data()
{
    QTest::addColumn<int>("wpm");
    QTest::addColumn<int>("overall");
    QTest::addColumn<int>("wordsPerMinute");

    QTest::newRow("20 plain") << 20 << 0 << 20;
    QTest::newRow("5 plain") << morse::slowestWpm << 0 << morse::slowestWpm;
    QTest::newRow("60 plain") << morse::fastestWpm << 0 << morse::fastestWpm;
    QTest::newRow("20 at 5") << 20 << 5 << 5;
    QTest::newRow("18 at 7") << 18 << 7 << 7;
    QTest::newRow("60 at 5") << morse::fastestWpm << morse::slowestWpm << morse::slowestWpm;
    // An overall speed above the character speed would ask for gaps shorter than normal; 30
    // against 12 therefore has to give plain 12.
    QTest::newRow("faster overall is ignored") << 12 << 30 << 12;
}

// PARIS, start to start, lasts one minute over the overall speed.
void TestMorse::stretchedSpacingKeepsTheOverallSpeed()
{
    QFETCH(int, wpm);
    QFETCH(int, overall);
    QFETCH(int, wordsPerMinute);

    const morse::Speed speed{wpm, overall};
    // One PARIS ends with its last element. The second text adds a word gap and another PARIS, so
    // the difference is a full word of 31 + 19 = 50 dots: 3000 ms at 20.
    const double one = morse::durationMs(morse::schedule(morse::readText(u"PARIS"), speed));
    const double two = morse::durationMs(morse::schedule(morse::readText(u"PARIS PARIS"), speed));
    QVERIFY2(std::abs(two - one - 60000.0 / wordsPerMinute) < 1e-6,
             qPrintable(QString::number(two - one)));
    QCOMPARE(morse::dotMs(wpm), 1200.0 / wpm);
}

// The table as the Code gives it: every letter and figure its own code, none
// twice, all dots and dashes.
void TestMorse::everyCharacterHasItsCode()
{
    const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QSet<QString> codes;
    for (QChar c : characters) {
        const QString code = morse::codeOf(c);
        QVERIFY2(!code.isEmpty() && code.size() <= 5, qPrintable(QString(c)));
        QVERIFY(code.count(u'.') + code.count(u'-') == code.size());
        QCOMPARE(morse::codeOf(c.toLower()), code);
        codes.insert(code);
    }
    // The set drops equal codes, so 36 entries for 36 characters show that no two share one.
    QCOMPARE(codes.size(), characters.size());
    // The figures are five elements each, dots before dashes from 1 to 5.
    QCOMPARE(morse::codeOf(u'1'), QStringLiteral(".----"));
    QCOMPARE(morse::codeOf(u'6'), QStringLiteral("-...."));
    QCOMPARE(morse::codeOf(u'0'), QStringLiteral("-----"));
    QCOMPARE(morse::codeOf(u'Q'), QStringLiteral("--.-"));
    QCOMPARE(morse::codeOf(u'Y'), QStringLiteral("-.--"));
    // Characters with no code give an empty string, among them the blank and the opening bracket,
    // which readText treats apart, and a Cyrillic letter.
    for (QChar c : QStringLiteral("!?.,/ Ж-_<"))
        QVERIFY2(morse::codeOf(c).isEmpty(), qPrintable(QString(c)));
}

void TestMorse::badText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("position");

    QTest::newRow("punctuation") << "SOS!"
                                 << "!" << 3;
    QTest::newRow("Cyrillic") << "СОС"
                              << "С" << 0;
    // Positions count from 0 in the text as given, the blank included: A 0, B 1, blank 2, C 3,
    // dash 4.
    QTest::newRow("in the second word") << "AB C-D"
                                        << "-" << 4;
    QTest::newRow("empty brackets") << "A <>"
                                    << "<" << 2;
    QTest::newRow("unclosed bracket") << "<AR"
                                      << "<" << 0;
    // A bad character inside brackets is reported at the opening bracket, not where it stands:
    // position 0 here, though the exclamation mark is at 2.
    QTest::newRow("bad letter in brackets") << "<A!>"
                                            << "<" << 0;
}

void TestMorse::badText()
{
    QFETCH(QString, text);
    QFETCH(QString, character);
    QFETCH(int, position);

    const morse::Text read = morse::readText(text);
    QVERIFY(read.badCharacter);
    QCOMPARE(QString(*read.badCharacter), character);
    QCOMPARE(read.badPosition, position);
}

void TestMorse::longTextIsCut()
{
    const QString text = QStringLiteral("PARIS ").repeated(morse::characterLimit);
    const morse::Text read = morse::readText(text);
    QVERIFY(read.cut);
    QVERIFY(!read.badCharacter);
    qsizetype characters = 0;
    // Blanks separate words but are not characters of them, so the limit is checked against the
    // sum of the word sizes.
    for (const morse::Word &word : read.words)
        characters += word.size();
    QCOMPARE(characters, morse::characterLimit);

    // This many characters of the text include blanks, so fewer than the limit are left to send
    // and nothing is cut.
    const morse::Text fits = morse::readText(text.left(morse::characterLimit));
    QVERIFY(!fits.cut);
}

void TestMorse::procedureSignals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signal"); // empty: none
    QTest::addColumn<bool>("barred");

    QTest::newRow("AR") << " ar "
                        << "AR" << true;
    QTest::newRow("AS") << "AS"
                        << "AS" << true;
    QTest::newRow("full stop") << "AAA"
                               << "AAA" << true;
    QTest::newRow("all after") << "AA"
                               << "AA" << false;
    QTest::newRow("the call") << "AA AA AA"
                              << "AA AA AA" << true;
    // A longer call is named by its shortest form. Case and the number of blanks do not matter, as
    // the doubled blank and the aa show.
    QTest::newRow("the call, longer") << "AA  AA AA aa"
                                      << "AA AA AA" << true;
    QTest::newRow("two AA are no call") << "AA AA"
                                        << "" << false;
    QTest::newRow("the answer") << "TTTT"
                                << "TTTT" << false;
    // A run of T counts as the answer from four on: seven give TTTT, three give nothing, and a
    // single T is a signal of its own.
    QTest::newRow("the answer, longer") << "ttttttt"
                                        << "TTTT" << false;
    QTest::newRow("three T are nothing") << "TTT"
                                         << "" << false;
    QTest::newRow("word received") << "T"
                                   << "T" << false;
    QTest::newRow("erase") << "EEEEEEEE"
                           << "EEEEEEEE" << false;
    // Runs of E work the same way from eight on: twelve give EEEEEEEE, four give nothing.
    QTest::newRow("erase, longer") << "EEEEEEEEEEEE"
                                   << "EEEEEEEE" << false;
    QTest::newRow("too few E") << "EEEE"
                               << "" << false;
    QTest::newRow("repeat") << "RPT"
                            << "RPT" << false;
    QTest::newRow("distress") << "SOS"
                              << "SOS" << true;
    QTest::newRow("SOSO is nothing") << "SOSO"
                                     << "" << false;
    QTest::newRow("a mixed run") << "TTTE"
                                 << "" << false;
}

void TestMorse::procedureSignals()
{
    QFETCH(QString, text);
    QFETCH(QString, signal);
    QFETCH(bool, barred);

    const std::optional<morse::ProcedureSignal> found = morse::procedureSignalOf(text);
    QCOMPARE(found ? found->letters : QString(), signal);
    if (found)
        QCOMPARE(found->barred, barred);
}

// The first line is a title; an entry after it is a signal, a comma and a meaning. The count is
// the size of the whole table read, so it also shows a line kept or dropped beside the one asked
// for.
void TestMorse::meaningsAreReadNeverTrusted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("meaning"); // empty: none
    QTest::addColumn<int>("count");

    const QString title = QStringLiteral("Служебные сигналы");
    QTest::newRow("plain") << dataBytes({title, QStringLiteral("AR,Конец.")}) << "AR"
                           << "Конец." << 1;
    QTest::newRow("quoted comma") << dataBytes({title, QStringLiteral("K,\"Связь, приём.\"")})
                                  << "K"
                                  << "Связь, приём." << 1;
    // The one line stands where the title belongs, so it is passed over even though it has the
    // form of an entry.
    QTest::newRow("the title is no signal") << dataBytes({QStringLiteral("AR,Конец.")}) << "AR"
                                            << "" << 0;
    // ZZ is no known signal and leaves no entry; the count of 1 is AS.
    QTest::newRow("unknown signal passed over")
        << dataBytes({title, QStringLiteral("ZZ,Нет такого."), QStringLiteral("AS,Ждите.")}) << "ZZ"
        << "" << 1;
    QTest::newRow("first line wins")
        << dataBytes({title, QStringLiteral("AS,Ждите."), QStringLiteral("AS,Иначе.")}) << "AS"
        << "Ждите." << 1;
    // An entry without a meaning does not take the place, so the next line for AS still counts,
    // unlike a second line after a full one.
    QTest::newRow("empty meaning passed over")
        << dataBytes({title, QStringLiteral("AS,"), QStringLiteral("AS,Ждите.")}) << "AS"
        << "Ждите." << 1;
    QTest::newRow("no comma") << dataBytes({title, QStringLiteral("AS Ждите.")}) << "AS"
                              << "" << 0;
    QTest::newRow("lone CR shown as a blank") << QByteArray("T\r\nR,a\rb\r\n") << "R"
                                              << "a b" << 1;
    QTest::newRow("long meaning cut")
        << dataBytes({title, QStringLiteral("R,") + QString(5000, u'x')}) << "R"
        << QString(morsemeanings::meaningLength, u'x') << 1;
    QTest::newRow("empty file") << QByteArray() << "AR"
                                << "" << 0;
    QTest::newRow("binary") << QByteArray(4096, '\0') << "AR"
                            << "" << 0;
}

void TestMorse::meaningsAreReadNeverTrusted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, signal);
    QFETCH(QString, meaning);
    QFETCH(int, count);

    // Both passes read the same bytes with a different second argument to DataInput::memory, and
    // the expected values stay the same: the result may not depend on it.
    for (qsizetype piece : {qsizetype(0), qsizetype(3)}) {
        const QHash<QString, QString> read = morsemeanings::read(DataInput::memory(bytes, piece));
        // QHash::value gives an empty string for an absent signal, which is how a row says that
        // there is no meaning.
        QCOMPARE(read.value(signal), meaning);
        QCOMPARE(read.size(), count);
    }
}

QTEST_APPLESS_MAIN(TestMorse)
#include "test_morse.moc"
