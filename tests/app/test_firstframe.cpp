// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's first frame: the labels it shows at start come measured
// and drawn on a thread of their own, and that frame is, pixel for pixel, the
// one the labels give when they draw themselves; a label whose text, ink,
// font, place or state changes draws itself. Run at the screen's pixel ratio
// (and again at 2 by the test list).
#include "support/testwindow.h"

#include "ui/appearance.h"
#include "ui/backgroundarea.h"
#include "ui/labelsahead.h"

#include <QScreen>
#include <QtTest>

namespace {

// The window drawn whole, as its first paint drew it, in device pixels.
QImage frameOf(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window's backing store holds: the frame as shown. The offscreen
// platform hands it on whole only at a pixel ratio of 1.
QImage shownFrameOf(QWidget &window)
{
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

BackgroundArea *clientOf(Form1 &form)
{
    return dynamic_cast<BackgroundArea *>(form.controls().client);
}

// The window shown and painted the first time.
bool openAndPaint(TestWindow &w)
{
    if (!w.loadAndShow())
        return false;
    stopTimers(*w.form);
    BackgroundArea *client = clientOf(*w.form);
    return client && QTest::qWaitFor([client] { return !client->lastPainted().isEmpty(); });
}

} // namespace

class TestFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void labelsDrawnAheadAsTheyDrawThemselves();
    void changedLabelDrawsItself_data();
    void changedLabelDrawsItself();
};

void TestFirstFrame::labelsDrawnAheadAsTheyDrawThemselves()
{
    TestWindow w;
    QVERIFY(openAndPaint(w));
    const QList<PreparedLabel *> labels = clientOf(*w.form)->findChildren<PreparedLabel *>();
    QVERIFY(!labels.isEmpty());
    for (PreparedLabel *label : labels) {
        QVERIFY2(label->showsDrawnAhead(), qPrintable(label->objectName()));
        // Measured as the label measures itself, unless its size is designed.
        if (label->objectName() != QLatin1String("Label30") &&
            label->objectName() != QLatin1String("Label31"))
            QCOMPARE(label->size(), label->sizeHint());
    }
    const QImage shown = shownFrameOf(*w.form);
    const QImage ahead = frameOf(*w.form);
    // Drawing the window whole again still shows the drawings made ahead.
    for (PreparedLabel *label : labels)
        QVERIFY(label->showsDrawnAhead());
    if (w.form->devicePixelRatio() == 1)
        QCOMPARE(shown, ahead);

    // The whole window again, every label drawing itself.
    for (PreparedLabel *label : labels)
        label->forgetDrawnAhead();
    const QImage itself = frameOf(*w.form);
    for (PreparedLabel *label : labels)
        QVERIFY(!label->showsDrawnAhead());
    // (QCOMPARE names the first pixel that differs.)
    QCOMPARE(ahead, itself);
}

void TestFirstFrame::changedLabelDrawsItself_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("seen"); // whether the change shows in this style
    QTest::newRow("text") << 0 << true;
    QTest::newRow("ink") << 1 << true;
    QTest::newRow("font") << 2 << true;
    QTest::newRow("place") << 3 << true;
    QTest::newRow("disabled") << 4 << false;
}

void TestFirstFrame::changedLabelDrawsItself()
{
    QFETCH(int, change);
    QFETCH(bool, seen);
    TestWindow w;
    QVERIFY(openAndPaint(w));
    auto *label = qobject_cast<PreparedLabel *>(w.form->controls().Label6);
    QVERIFY(label && label->showsDrawnAhead());
    const QImage before = frameOf(*w.form);
    switch (change) {
    case 0: {
        // Another digit: a text of the same size.
        QString other = label->text();
        other[0] = other[0] == u'1' ? u'2' : u'1';
        label->setText(other);
        break;
    }
    case 1:
        setColor(label, QPalette::WindowText, Qt::red);
        break;
    case 2:
        label->setFont(timesFont(12, true));
        break;
    case 3:
        label->move(label->pos() + QPoint(1, 0));
        break;
    case 4:
        label->setEnabled(false);
        break;
    }
    const QImage after = frameOf(*w.form);
    QVERIFY(!label->showsDrawnAhead());
    // What the label shows now is the change, not the drawing made before it.
    const QRect area(label->mapTo(w.form.get(), QPoint(0, 0)), label->size());
    const qreal ratio = w.form->devicePixelRatio();
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    QCOMPARE(after.copy(pixels) != before.copy(pixels), seen);
}

QTEST_MAIN(TestFirstFrame)
#include "test_firstframe.moc"
