// SPDX-License-Identifier: GPL-3.0-or-later
// The focus frame of the keyboard aids on a window of plain widgets.
#include "ui/keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestKeyboardAids : public QObject
{
    Q_OBJECT

private slots:
    void frameStaysOnASelectorWhileItsListIsOpen();
};

// An open drop-down list takes the focus; the frame keeps to its selector and
// follows the focus again once the list is closed.
void TestKeyboardAids::frameStaysOnASelectorWhileItsListIsOpen()
{
    installKeyboardAids();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *selector = new QComboBox;
    selector->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto *button = new QPushButton(QStringLiteral("Ок"));
    layout->addWidget(selector);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    selector->setFocus();
    QTRY_VERIFY(focusFrame() && focusFrame()->control() == selector);

    selector->showPopup();
    QWidget *list = selector->view();
    QTRY_VERIFY(list->isVisible() && QApplication::focusWidget() != selector);
    QCOMPARE(focusFrame()->control(), selector);

    selector->hidePopup();
    button->setFocus();
    QTRY_COMPARE(focusFrame()->control(), button);
}

QTEST_MAIN(TestKeyboardAids)
#include "test_keyboardaids.moc"
