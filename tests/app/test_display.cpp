// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display.h"

#include <QProcess>
#include <QTest>

// Tests the no-display messages twice over: missingDisplayMessage is called directly with a
// platform and two display names, and then the built program is run without a usable display and
// its exit code and error output are read. Qt Test runs each _data function first and then the
// test of the same name once per row. The Russian wording is spelled out in the first table, while
// the second takes its expected text from the message functions.
class TestDisplay : public QObject
{
    Q_OBJECT

private slots:
    void missing_data();
    void missing();
    void programWithoutDisplay_data();
    void programWithoutDisplay();
};

void TestDisplay::missing_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing named") << QByteArray() << QByteArray() << QByteArray()
                                   << "Нет графического дисплея: DISPLAY не задан, "
                                      "WAYLAND_DISPLAY не задан.";
    QTest::newRow("X asked for, nothing named")
        << QByteArray("xcb") << QByteArray() << QByteArray()
        << "Нет графического дисплея: платформа xcb, DISPLAY не задан, "
           "WAYLAND_DISPLAY не задан.";
    // An empty expected message means that nothing is missing; one named display, X or Wayland, is
    // enough when no platform is asked for.
    QTest::newRow("an X display") << QByteArray() << QByteArray(":0") << QByteArray() << QString();
    QTest::newRow("a Wayland display")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QString();
    // Wayland's own default socket may answer; Qt tries it.
    QTest::newRow("Wayland asked for, nothing named")
        << QByteArray("wayland") << QByteArray() << QByteArray() << QString();
    QTest::newRow("no display needed")
        << QByteArray("offscreen") << QByteArray() << QByteArray() << QString();
}

void TestDisplay::missing()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QString, message);
    QCOMPARE(missingDisplayMessage({platform, display, waylandDisplay}), message);
}

void TestDisplay::programWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing named")
        << QStringList() << QByteArray() << missingDisplayMessage({{}, {}, {}});
    QTest::newRow("X asked for by argument")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << QByteArray()
        << missingDisplayMessage({"xcb", {}, {}});
    // Named but not a display at all: Qt finds that out only when it connects.
    QTest::newRow("a display that cannot be reached")
        << QStringList() << QByteArray(":no-such-display")
        << unreachableDisplayMessage({{}, ":no-such-display", {}});
}

void TestDisplay::programWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, display);
    QFETCH(QString, message);
    // An empty message would mean a row where no display is missing, and the exit code 1 expected
    // below would make no sense.
    QVERIFY(!message.isEmpty());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The session running the test may set these itself, so they go; the rest of the environment
    // stays.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KRYU71_BUILD_DIR "/kryu71"), arguments);
    // False on a timeout of 30 seconds, and also when the program could not be started.
    QVERIFY(program.waitForFinished(30000));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    // Other lines may come first on standard error, so just the last one is compared. Skipping
    // empty parts keeps the final newline from adding an empty last line.
    const QStringList lines = QString::fromUtf8(program.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last(), message);
}

// Makes no GUI application, so the test itself runs without a display.
QTEST_GUILESS_MAIN(TestDisplay)
#include "test_display.moc"
