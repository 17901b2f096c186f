// SPDX-License-Identifier: GPL-3.0-or-later
// A press on a heading or a picture that takes a click, released inside it or
// outside it, delivered through the window as the desktop delivers it.
#include "extras/flagshow.h"
#include "support/datafixture.h"
#include "support/testwindow.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Sends a real press and release to the window's native handle and checks that the control pressed
// acts only if the release falls over it too. Each test has a data function with one inside and
// one outside row, and the expected values follow from that flag. Marker text put into the text
// area beforehand shows the difference: the action clears it, and a cancelled press leaves it
// standing. The form's own timers are stopped first, so that nothing but the press can change what
// is checked.
class TestPresses : public QObject
{
    Q_OBJECT

private slots:
    void headingActsOnlyWhenReleasedOverIt_data();
    void headingActsOnlyWhenReleasedOverIt();
    void shipStartsTheShowOnlyWhenReleasedOverIt_data();
    void shipStartsTheShowOnlyWhenReleasedOverIt();
};

namespace {

// The form is the top-level widget, so a point mapped to it is also a point in its window handle,
// which is what the mouse calls take.
QPoint centreIn(Form1 &form, QWidget *control)
{
    return control->mapTo(&form, control->rect().center());
}

void pressAndRelease(Form1 &form, QWidget *pressed, QWidget *releasedOver)
{
    // Aimed at the window and not at the control, so Qt itself picks the receiver. Qt keeps
    // sending to the pressed widget until the button is up, so a release over the text area still
    // reaches the heading or ship, with a point outside it.
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, centreIn(form, pressed));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, centreIn(form, releasedOver));
}

} // namespace

void TestPresses::headingActsOnlyWhenReleasedOverIt_data()
{
    QTest::addColumn<bool>("releaseInside");
    QTest::newRow("released over the heading") << true;
    QTest::newRow("released over the text area") << false;
}

void TestPresses::headingActsOnlyWhenReleasedOverIt()
{
    QFETCH(bool, releaseInside);
    TestWindow window;
    QVERIFY(window.writeDataFile(QStringLiteral("or1.txt"), {QStringLiteral("AB   Сигнал AB")}));
    QVERIFY(window.loadAndShow());
    stopTimers(*window.form);
    const MainControls &c = window.form->controls();
    click(c.Command2);
    QVERIFY(c.Label9->isVisible());
    c.Text1->setText(QStringLiteral("прежний текст"));

    pressAndRelease(*window.form, c.Label9,
                    releaseInside ? static_cast<QWidget *>(c.Label9) : c.Text1);

    // The list gets its one entry from the single line written to or1.txt; a release outside must
    // leave it empty.
    QCOMPARE(c.Combo7->count(), releaseInside ? 1 : 0);
    QCOMPARE(c.Text1->text(), releaseInside ? QString() : QStringLiteral("прежний текст"));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestPresses::shipStartsTheShowOnlyWhenReleasedOverIt_data()
{
    QTest::addColumn<bool>("releaseInside");
    QTest::newRow("released over the ship") << true;
    QTest::newRow("released over the text area") << false;
}

void TestPresses::shipStartsTheShowOnlyWhenReleasedOverIt()
{
    QFETCH(bool, releaseInside);
    TestWindow window;
    QVERIFY(window.loadAndShow());
    stopTimers(*window.form);
    const MainControls &c = window.form->controls();
    c.Text1->setText(QStringLiteral("прежний текст"));

    pressAndRelease(*window.form, c.Image1,
                    releaseInside ? static_cast<QWidget *>(c.Image1) : c.Text1);

    // The show runs on all three timers together, so a cancelled press must leave every one of
    // them stopped.
    for (const QTimer *timer : {c.Timer1, c.Timer2, c.Timer3})
        QCOMPARE(timer->isActive(), releaseInside);
    QCOMPARE(c.Text1->text(), releaseInside ? QString() : QStringLiteral("прежний текст"));
}

QTEST_MAIN(TestPresses)
#include "test_presses.moc"
