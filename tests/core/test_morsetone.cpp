// SPDX-License-Identifier: GPL-3.0-or-later
// The tone of a Morse signal, written as a WAV file and read back: the header,
// each element measured from the samples' amplitude, the pitch, and edges
// that rise and fall without a jump.
#include "core/morsetone.h"

#include "support/toneenvelope.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

class TestMorseTone : public QObject
{
    Q_OBJECT

private slots:
    void writtenAndReadBack_data();
    void writtenAndReadBack();
    void longSignalIsCut();
    void piecesMakeTheWhole();
};

void TestMorseTone::writtenAndReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<int>("overall");
    QTest::addColumn<int>("hz");
    QTest::addColumn<double>("volume");

    QTest::newRow("SOS 20, 700 Hz") << "SOS" << 20 << 0 << morse::defaultTone << 0.8;
    QTest::newRow("PARIS fastest, low")
        << "PARIS" << morse::fastestWpm << 0 << morse::lowestTone << 1.0;
    QTest::newRow("CD3 5, high") << "CD3" << morse::slowestWpm << 0 << morse::highestTone << 0.3;
    QTest::newRow("AR E T stretched") << "AR E T" << 25 << 8 << 1000 << 0.5;
}

void TestMorseTone::writtenAndReadBack()
{
    QFETCH(QString, text);
    QFETCH(int, wpm);
    QFETCH(int, overall);
    QFETCH(int, hz);
    QFETCH(double, volume);

    const QList<morse::Element> schedule = morse::schedule(morse::readText(text), {wpm, overall});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile out(dir.filePath(QStringLiteral("tone.wav")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(morsetone::wavFile(morsetone::samples(schedule, hz, volume)));
    out.close();

    QFile in(out.fileName());
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray wav = in.readAll();
    QVERIFY(wav.size() > morsetone::wavHeaderSize);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(le32(wav, 16), 16u);
    QCOMPARE(le16(wav, 20), 1u); // PCM
    QCOMPARE(le16(wav, 22), 1u); // mono
    QCOMPARE(le32(wav, 24), quint32(morsetone::sampleRate));
    QCOMPARE(le32(wav, 28), quint32(morsetone::sampleRate * 2));
    QCOMPARE(le16(wav, 32), 2u);
    QCOMPARE(le16(wav, 34), 16u);
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(le32(wav, 40), quint32(wav.size() - morsetone::wavHeaderSize));

    QList<qint16> samples;
    for (int at = morsetone::wavHeaderSize; at + 1 < wav.size(); at += 2)
        samples.append(qint16(le16(wav, at)));
    // The whole schedule and half an edge at either end.
    QCOMPARE(double(samples.size()), std::ceil((morse::durationMs(schedule) + morsetone::edgeMs) *
                                               morsetone::sampleRate / 1000.0));

    const double loudest = morsetone::peak * volume;
    const MeasuredTone measured = measureTone(samples, morsetone::sampleRate, hz, loudest / 2);
    QVERIFY(std::abs(measured.firstEdgeMs - morsetone::leadMs) < 1.0);
    const QString differs = elementsDiffer(measured, schedule, 1.0);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    // The pitch over every element's steady middle.
    double at = morsetone::leadMs;
    for (const morse::Element &e : schedule) {
        if (e.on) {
            const auto from = qsizetype((at + morsetone::edgeMs) * morsetone::sampleRate / 1000);
            const auto to =
                qsizetype((at + e.ms - morsetone::edgeMs) * morsetone::sampleRate / 1000);
            const double pitch = pitchHz(samples, morsetone::sampleRate, from, to);
            QVERIFY2(std::abs(pitch - hz) < hz * 0.01, qPrintable(QString::number(pitch)));
        }
        at += e.ms;
    }

    // Shaped edges: no step larger than the steepest part of the sine and
    // its envelope together, and silence at both ends.
    const double sineStep = loudest * 2 * std::numbers::pi * hz / morsetone::sampleRate;
    const double edgeStep =
        loudest * std::numbers::pi / (2 * morsetone::edgeMs * morsetone::sampleRate / 1000);
    QVERIFY2(largestStep(samples) <= sineStep + edgeStep + 2,
             qPrintable(QString::number(largestStep(samples))));
    QCOMPARE(samples.first(), qint16(0));
    QCOMPARE(samples.last(), qint16(0));
}

// A signal longer than the longest is cut after an element, never on a gap.
void TestMorseTone::longSignalIsCut()
{
    const morse::Text text = morse::readText(QStringLiteral("PARIS ").repeated(200));
    const QList<morse::Element> all = morse::schedule(text, {morse::slowestWpm, 0});
    QVERIFY(morse::durationMs(all) > morsetone::longestMs);
    bool cut = false;
    const QList<morse::Element> kept = morsetone::bounded(all, &cut);
    QVERIFY(cut);
    QVERIFY(morse::durationMs(kept) <= morsetone::longestMs);
    QVERIFY(kept.last().on);
    QVERIFY(morse::durationMs(kept) > morsetone::longestMs - 60000.0 / morse::slowestWpm);

    const QList<morse::Element> shortOne = morse::schedule(morse::readText(u"SOS"), {});
    QCOMPARE(morsetone::bounded(shortOne, &cut), shortOne);
    QVERIFY(!cut);
}

// A player reads the tone a piece at a time: the pieces are the whole.
void TestMorseTone::piecesMakeTheWhole()
{
    const QList<morse::Element> schedule = morse::schedule(morse::readText(u"CQ DE"), {30, 0});
    const QList<qint16> whole = morsetone::samples(schedule, 640, 0.7);
    morsetone::ToneSamples tone(schedule, 640, 0.7);
    QCOMPARE(tone.size(), whole.size());
    QList<qint16> pieces;
    qint16 buffer[997];
    while (qint64 n = tone.read(buffer, 997))
        pieces.append(QList<qint16>(buffer, buffer + n));
    QCOMPARE(pieces, whole);
    QCOMPARE(tone.position(), tone.size());
}

QTEST_APPLESS_MAIN(TestMorseTone)
#include "test_morsetone.moc"
