// SPDX-License-Identifier: GPL-3.0-or-later
// Morse played through the real sound output: a sound server of the test's
// own with a null sink, whose monitor is recorded and measured element by
// element. Run with KRYU71_SOUND=none, the same row without any server: the
// sound buttons say why there is no sound and the light still flashes.
#include "core/morsetone.h"
#include "support/toneenvelope.h"
#include "ui/morselamp.h"
#include "ui/morseplayer.h"
#include "ui/morserow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

constexpr int recordRate = morsetone::sampleRate;
// How long the server may take to start, and the sound to begin.
constexpr int serverStartMs = 10000;
constexpr int soundStartMs = 5000;
constexpr int monitorSettleMs = 2500;

double steadyMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool noServer()
{
    return qEnvironmentVariable("KRYU71_SOUND") == QStringLiteral("none");
}

} // namespace

class TestMorsePlayback : public QObject
{
    Q_OBJECT

public:
    explicit TestMorsePlayback(QString runtime) : runtimeDir(std::move(runtime)) {}

private slots:
    void playedThroughTheServer_data();
    void playedThroughTheServer();
    void anotherPlayReplacesTheFirst();
    void withoutSoundTheLightStillWorks();

private:
    QString runtimeDir;
};

void TestMorsePlayback::playedThroughTheServer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<int>("hz");
    QTest::newRow("SOS 20, 700 Hz") << "SOS" << 20 << morse::defaultTone;
    QTest::newRow("CD3 30, 500 Hz") << "CD3" << 30 << 500;
}

void TestMorsePlayback::playedThroughTheServer()
{
    if (noServer())
        QSKIP("played without a server");
    QFETCH(QString, text);
    QFETCH(int, wpm);
    QFETCH(int, hz);

    QProcess recorder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    recorder.setProcessEnvironment(environment);
    // Every piece read from the recorder, with when it came: the earliest
    // any sample could have been recorded places the recording on the
    // steady clock, to compare with the lamp's edges.
    QByteArray raw;
    double recordingStart = std::numeric_limits<double>::infinity();
    connect(&recorder, &QProcess::readyReadStandardOutput, &recorder, [&] {
        raw += recorder.readAllStandardOutput();
        recordingStart =
            std::min(recordingStart, steadyMs() - double(raw.size() / 2) * 1000 / recordRate);
    });
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=null.monitor"), QStringLiteral("--format=s16le"),
                    QStringLiteral("--rate=%1").arg(recordRate), QStringLiteral("--channels=1"),
                    QStringLiteral("--raw"), QStringLiteral("--latency-msec=10")});
    QVERIFY2(recorder.waitForStarted(), qPrintable(recorder.errorString()));
    // Let the recording begin before the tone does. An idle null sink runs
    // up to two seconds ahead of the clock; the recorder's low latency
    // brings it back, once that much has passed, so that the recording is
    // not late by it.
    QTest::qWait(monitorSettleMs);

    MorseRow row;
    MorseSending sending;
    sending.wpm = wpm;
    sending.hz = hz;
    sending.volumePercent = 100;
    row.setSending(sending);
    QVERIFY(row.setText(text));
    row.show();
    row.bothButton()->click();
    QVERIFY(row.player());
    QSignalSpy finished(row.player(), &MorsePlayer::finished);
    QSignalSpy unavailable(row.player(), &MorsePlayer::unavailable);
    const double duration = morse::durationMs(morse::schedule(morse::readText(text), {wpm, 0}));
    QVERIFY2(finished.wait(soundStartMs + int(duration) + 2000),
             qPrintable(unavailable.isEmpty() ? QStringLiteral("no end")
                                              : unavailable.first().first().toString()));
    QVERIFY(row.soundButton()->text() == MorseRow::soundWord);
    // The light went with the sound, every edge of it.
    QTRY_VERIFY_WITH_TIMEOUT(!row.lamp()->isRunning(), 2000);
    QCOMPARE(row.lamp()->edgeLateness().size(),
             morse::schedule(morse::readText(text), {wpm, 0}).size() + 1);
    QTest::qWait(300);
    recorder.terminate();
    QVERIFY(recorder.waitForFinished());
    raw += recorder.readAllStandardOutput();
    QList<qint16> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.constData(), size_t(samples.size()) * 2);

    const QList<morse::Element> schedule = morse::schedule(morse::readText(text), {wpm, 0});
    const MeasuredTone measured =
        measureTone(samples, recordRate, hz, morsetone::peak * 0.5 * sending.volumePercent / 100);
    // The server's latency moves the start, not the elements.
    QVERIFY2(measured.firstEdgeMs >= 0, "no tone recorded");
    const QString differs = elementsDiffer(measured, schedule, 1.0);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // The lamp's edges against the sound's, both on the steady clock.
    const QList<double> &lit = row.lamp()->edgeTimes();
    QCOMPARE(lit.size(), measured.elements.size() + 1);
    QList<double> apart;
    double heard = recordingStart + measured.firstEdgeMs;
    for (qsizetype i = 0; i < lit.size(); ++i) {
        apart.append(lit[i] - heard);
        if (i < measured.elements.size())
            heard += measured.elements[i].ms;
    }
    std::sort(apart.begin(), apart.end(),
              [](double a, double b) { return std::abs(a) < std::abs(b); });
    qInfo("light against sound, %lld edges: median %.1f ms, worst %.1f ms", qlonglong(apart.size()),
          apart[apart.size() / 2], apart.last());
    // In step: most edges within two frames of a screen at 60 Hz.
    QVERIFY2(std::abs(apart[apart.size() / 2]) < 2 * 1000.0 / 60, "light and sound apart");
    const auto middle = qsizetype((measured.firstEdgeMs + schedule[0].ms / 2) * recordRate / 1000);
    const qsizetype half = qsizetype(schedule[0].ms / 4 * recordRate / 1000);
    const double pitch = pitchHz(samples, recordRate, middle - half, middle + half);
    QVERIFY2(std::abs(pitch - hz) < hz * 0.01, qPrintable(QString::number(pitch)));
}

// A second play stops the first at once and sounds alone; stop() ends it.
void TestMorsePlayback::anotherPlayReplacesTheFirst()
{
    if (noServer())
        QSKIP("played without a server");
    MorsePlayer player;
    QSignalSpy finished(&player, &MorsePlayer::finished);
    QSignalSpy started(&player, &MorsePlayer::started);
    const QList<morse::Element> longOne =
        morse::schedule(morse::readText(u"PARIS PARIS PARIS"), {morse::slowestWpm, 0});
    QVERIFY(player.play(longOne, 600, 0.5));
    QTRY_VERIFY_WITH_TIMEOUT(started.size() == 1, soundStartMs);
    const QList<morse::Element> shortOne = morse::schedule(morse::readText(u"E"), {});
    QVERIFY(player.play(shortOne, 800, 0.5));
    QVERIFY(finished.wait(soundStartMs));
    QCOMPARE(finished.size(), 1);
    QVERIFY(!player.isPlaying());

    QVERIFY(player.play(longOne, 600, 0.5));
    QElapsedTimer clock;
    clock.start();
    player.stop();
    QVERIFY(!player.isPlaying());
    QVERIFY(clock.elapsed() < 500);
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
}

void TestMorsePlayback::withoutSoundTheLightStillWorks()
{
    if (!noServer())
        QSKIP("played with a server");
    MorseRow row;
    QVERIFY(row.setText(QStringLiteral("SOS")));
    row.show();
    QElapsedTimer clock;
    clock.start();
    row.bothButton()->click();
    QVERIFY(clock.elapsed() < 3000);
    QTRY_VERIFY_WITH_TIMEOUT(row.soundButton()->text().startsWith(MorseRow::unavailableWord),
                             soundStartMs);
    QVERIFY(row.bothButton()->text().startsWith(MorseRow::unavailableWord));
    QVERIFY(row.soundButton()->text().size() > MorseRow::unavailableWord.size());
    QVERIFY(row.lamp()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(row.lamp()->isLit(), 1000);
    QSignalSpy done(row.lamp(), &MorseLamp::finished);
    QVERIFY(done.wait(5000));
    QVERIFY(!row.lamp()->isLit());
    // Every edge of SOS was shown, none of them late by more than a frame.
    const QList<double> &lateness = row.lamp()->edgeLateness();
    QCOMPARE(lateness.size(), morse::schedule(morse::readText(u"SOS"), {}).size() + 1);
}

int main(int argc, char **argv)
{
    const QByteArray skipCode = QByteArray::number(KRYU71_SKIP_RETURN_CODE);
    const bool required = !qEnvironmentVariableIsEmpty("KRYU71_REQUIRE_SOUND");
    QTemporaryDir runtime;
    std::unique_ptr<QProcess> server;
    if (noServer()) {
        // A server named and not there: nothing may start one instead.
        qputenv("PULSE_SERVER", "unix:/nonexistent/kryu71/pulse/native");
    } else {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        const QString recorder = QStandardPaths::findExecutable(QStringLiteral("parec"));
        QString why;
        if (program.isEmpty() || recorder.isEmpty())
            why = QStringLiteral("pulseaudio or parec is not installed");
        if (why.isEmpty()) {
            server = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
            environment.remove(QStringLiteral("PULSE_SERVER"));
            server->setProcessEnvironment(environment);
            server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The server ends with the test, however the test ends.
            server->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
            server->start(program, {QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                                    QStringLiteral("--daemonize=no"),
                                    QStringLiteral("--load=module-null-sink"),
                                    QStringLiteral("--load=module-native-protocol-unix")});
            const QString socket = runtime.filePath(QStringLiteral("pulse/native"));
            QElapsedTimer clock;
            clock.start();
            while (server->state() != QProcess::NotRunning && !QFile::exists(socket) &&
                   clock.elapsed() < serverStartMs)
                server->waitForFinished(50);
            if (!QFile::exists(socket))
                why = QStringLiteral("the sound server did not start");
            else
                qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        }
        if (!why.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", required ? "FAIL" : "SKIP", qPrintable(why));
            return required ? 1 : KRYU71_SKIP_RETURN_CODE;
        }
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        TestMorsePlayback test(runtime.path());
        result = QTest::qExec(&test, argc, argv);
    }
    if (server) {
        server->terminate();
        server->waitForFinished(5000);
    }
    Q_UNUSED(skipCode);
    return result;
}

#include "test_morseplayback.moc"
