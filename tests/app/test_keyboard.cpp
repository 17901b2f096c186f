// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the main window from the keyboard and for a screen reader:
// focus, the focus frame, Space and Enter acting as a click, accessible names
// and roles, picture slots named by their flag.
#include "extras/aboutbutton.h"
#include "extras/clublink.h"
#include "extras/flagshow.h"
#include "support/testwindow.h"
#include "ui/accessibility.h"
#include "ui/clickablelabel.h"
#include "ui/keyboard.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

QWidget *control(Form1 &form, const QString &name)
{
    return form.controls().client->findChild<QWidget *>(name);
}

// Headings are shown by the section buttons, the banner hidden by them; the
// test shows what it needs directly.
void showForTest(QWidget *w)
{
    if (w->isHidden())
        w->show();
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControl_data();
    void everyControl();
    void pressKeysActAsAClick_data();
    void pressKeysActAsAClick();
    void exitQuestionFromTheKeyboard_data();
    void exitQuestionFromTheKeyboard();
    void heldKeyLeftByFocusClicksNothing();
    void accessiblePressIsAClick();
    void pictureSlotsNamedByTheirFlag();
    void textAreaDescribedByItsText();

private:
    std::unique_ptr<TestWindow> window_;
};

void TestKeyboard::initTestCase()
{
    installKeyboardAids();
}

void TestKeyboard::init()
{
    window_ = std::make_unique<TestWindow>();
    QVERIFY(window_->loadAndShow());
    // The club link's opener must not start a browser.
    window_->form->clubLink().setUrlOpenerProgram(QStringLiteral("true"));
    stopTimers(*window_->form);
    window_->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
}

void TestKeyboard::cleanup()
{
    // The club link's openers end before their folder goes.
    QTRY_COMPARE(window_->form->clubLink().runningUrlOpeners(), 0);
    window_.reset();
}

void TestKeyboard::everyControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("focusable");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("accessibleName"); // empty: any name, but one

    const int button = QAccessible::Button, text = QAccessible::StaticText,
              graphic = QAccessible::Graphic, combo = QAccessible::ComboBox;
    for (const char *slot : {"Picture1", "Picture2", "Picture3"})
        QTest::newRow(slot) << slot << true << graphic << PictureSlot::emptyName();
    QTest::newRow("Combo1") << "Combo1" << true << combo << "Однобуквенный сигнал";
    QTest::newRow("Combo2") << "Combo2" << true << combo
                            << "1-ый флаг двух- или трехбуквенного сигнала";
    QTest::newRow("Combo5") << "Combo5" << true << combo
                            << "1-ая цифра трехбуквенного сигнала Медицинского раздела";
    QTest::newRow("Combo7") << "Combo7" << true << combo
                            << "Набор сигнала: подраздел общего раздела";
    QTest::newRow("Combo8") << "Combo8" << true << combo
                            << "Набор сигнала: подраздел медицинского раздела";
    QTest::newRow("Text1") << "Text1" << true << int(QAccessible::EditableText) << "Разбор сигнала";
    QTest::newRow("Command1") << "Command1" << true << button << "Однобуквенный сигнал";
    QTest::newRow("Command7") << "Command7" << true << button << "Таблица M-I";
    QTest::newRow("Command11") << "Command11" << true << button << "Медицинский раздел";
    QTest::newRow("Image1") << "Image1" << true << button << "Запуск показа флагов";
    QTest::newRow("Image3") << "Image3" << true << button << "О программе";
    QTest::newRow("Image5") << "Image5" << true << button << "Сход с борта";
    QTest::newRow("Image6") << "Image6" << true << button << "Морской интернет-клуб \"Тарвик\"";
    QTest::newRow("Image2") << "Image2" << false << graphic << "О программе: нажато";
    QTest::newRow("Image4") << "Image4" << false << graphic << "Сход с борта: нажато";
    QTest::newRow("Label9") << "Label9" << true << button << "Бедствие - Авария";
    QTest::newRow("Label16") << "Label16" << true << button << "Санитарные правила";
    QTest::newRow("Label18") << "Label18" << true << button << "Медицинские советы";
    QTest::newRow("Label1") << "Label1" << false << text << "Разбор сигнала";
    QTest::newRow("Label3") << "Label3" << false << text << "1 флаг";
    QTest::newRow("Label19") << "Label19" << false << text << "Международный свод сигналов";
    QTest::newRow("Label32") << "Label32" << false << text << "";
    QTest::newRow("Label33") << "Label33" << false << text << "©";
}

// Focusable or not, with the focus frame round it when it has the focus; a
// name and the right role for a screen reader.
void TestKeyboard::everyControl()
{
    QFETCH(QString, name);
    QFETCH(bool, focusable);
    QFETCH(int, role);
    QFETCH(QString, accessibleName);
    Form1 &form = *window_->form;
    QWidget *w = control(form, name);
    QVERIFY2(w, qPrintable(name));
    showForTest(w);

    QCOMPARE(bool(w->focusPolicy() & Qt::TabFocus), focusable);
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a11y);
    QCOMPARE(int(a11y->role()), role);
    const QString spoken = a11y->text(QAccessible::Name);
    QVERIFY2(!spoken.isEmpty(), "no accessible name");
    if (!accessibleName.isEmpty())
        QCOMPARE(spoken, accessibleName);
    // A tooltip that is not the name reaches the reader as the description.
    if (!w->toolTip().isEmpty() && w->toolTip() != spoken)
        QCOMPARE(a11y->text(QAccessible::Description), w->toolTip());

    if (!focusable)
        return;
    w->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), w);
    FocusFrame *frame = focusFrame();
    QVERIFY(frame);
    QCOMPARE(frame->control(), w);
    QVERIFY(frame->isVisible());
    const QRect around = w->geometry().adjusted(-FocusFrame::margin, -FocusFrame::margin,
                                                FocusFrame::margin, FocusFrame::margin);
    QCOMPARE(frame->geometry(), around);
    // The frame is painted: its black ring just outside the control, on every side.
    const QImage shot = form.controls().client->grab(around).toImage();
    const int ink = FocusFrame::margin - 2; // the second pixel from the outside
    for (const QPoint p : {QPoint(around.width() / 2, ink), QPoint(ink, around.height() / 2),
                           QPoint(around.width() / 2, around.height() - 1 - ink),
                           QPoint(around.width() - 1 - ink, around.height() / 2)})
        QCOMPARE(shot.pixelColor(p), FocusFrame::ink);
}

void TestKeyboard::pressKeysActAsAClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    const std::pair<const char *, int> keys[] = {
        {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}};
    for (const char *name :
         {"Image1", "Image6", "Label9", "Label17", "Command1", "Command4", "Command10"}) {
        for (const auto &[keyName, key] : keys)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, keyName))) << name << key;
    }
}

// A key press is the mouse press, its release the release and the click; a
// push button takes Enter as Space.
void TestKeyboard::pressKeysActAsAClick()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    Form1 &form = *window_->form;
    QWidget *w = control(form, name);
    QVERIFY(w);
    showForTest(w);
    w->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), w);
    QWindow *handle = form.windowHandle();

    if (auto *label = qobject_cast<ClickableLabel *>(w)) {
        QSignalSpy pressed(label, &ClickableLabel::pressed);
        QSignalSpy released(label, &ClickableLabel::released);
        QSignalSpy clicked(label, &ClickableLabel::clicked);
        QTest::keyPress(handle, Qt::Key(key));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 0);
        // A held key repeats; that is still one press.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w, &repeat);
        QCOMPARE(pressed.count(), 1);
        QTest::keyRelease(handle, Qt::Key(key));
        QCOMPARE(released.count(), 1);
        QCOMPARE(clicked.count(), 1);
    } else {
        auto *button = qobject_cast<QPushButton *>(w);
        QVERIFY(button);
        QSignalSpy pressed(button, &QPushButton::pressed);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyPress(handle, Qt::Key(key));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(clicked.count(), 0);
        QTest::keyRelease(handle, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
    }
    QTRY_COMPARE(QApplication::focusWidget(), w);
}

void TestKeyboard::exitQuestionFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("Space, No") << int(Qt::Key_Space) << int(answerNo);
    QTest::newRow("Enter, No") << int(Qt::Key_Return) << int(answerNo);
    QTest::newRow("Enter, Yes") << int(Qt::Key_Return) << int(answerYes);
}

// The exit picture hides itself for its pressed look while the key is held;
// the release still comes to it, asks the question and gives the focus back.
void TestKeyboard::exitQuestionFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    Form1 &form = *window_->form;
    const MainControls &c = form.controls();
    c.Image5->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.Image5);
    BoxRecorder boxes{MessageBoxAnswer(answer)};

    QTest::keyPress(form.windowHandle(), Qt::Key(key));
    QVERIFY(c.Image5->isHidden());
    QVERIFY(c.Image4->isVisible());
    QVERIFY(boxes.boxes.isEmpty());
    QTest::keyRelease(form.windowHandle(), Qt::Key(key));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.first().prompt, QStringLiteral("Гром и молния!\nХотите сойти с борта ?"));
    QCOMPARE(form.answer(), answer);
    QVERIFY(c.Image4->isHidden());
    QCOMPARE(form.isVisible(), answer == answerNo);
    if (answer == answerNo) {
        QVERIFY(c.Image5->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), c.Image5);
    }
}

// A press whose key is let go after the focus went elsewhere does not click.
void TestKeyboard::heldKeyLeftByFocusClicksNothing()
{
    Form1 &form = *window_->form;
    const MainControls &c = form.controls();
    c.Image1->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.Image1);
    QSignalSpy released(c.Image1, &ClickableLabel::released);
    QSignalSpy clicked(c.Image1, &ClickableLabel::clicked);
    QTest::keyPress(form.windowHandle(), Qt::Key_Space);
    c.Picture1->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.Picture1);
    QCOMPARE(released.count(), 1);
    QTest::keyRelease(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 0);
}

// A screen reader's press action is a whole click: the about window opens.
void TestKeyboard::accessiblePressIsAClick()
{
    Form1 &form = *window_->form;
    QAccessibleInterface *fish = QAccessible::queryAccessibleInterface(form.controls().Image3);
    QVERIFY(fish);
    QVERIFY(fish->actionInterface());
    QCOMPARE(fish->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    fish->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(form.about().aboutWindow());
    QVERIFY(form.controls().Image3->isVisible());
    QVERIFY(form.controls().Image2->isHidden());
    form.about().closeAboutWindow();
}

void TestKeyboard::pictureSlotsNamedByTheirFlag()
{
    Form1 &form = *window_->form;
    const MainControls &c = form.controls();
    const auto nameOf = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    QVERIFY(chooseText(c.Combo2, QStringLiteral("B")));
    QCOMPARE(nameOf(c.Picture1), form.Picture6(1).ToolTipText);
    QVERIFY(chooseText(c.Combo3, QStringLiteral("1")));
    QCOMPARE(nameOf(c.Picture2), form.Picture6(26).ToolTipText);
    // The flag show renames the slot it fills.
    form.flagShow().Timer3Timer();
    QCOMPARE(nameOf(c.Picture3), form.Picture6(form.flagShow().showIndex).ToolTipText);
    // Emptied slots say so.
    click(c.Command10);
    for (QLabel *slot : {c.Picture1, c.Picture2, c.Picture3}) {
        QVERIFY(slot->pixmap().isNull());
        QCOMPARE(nameOf(slot), PictureSlot::emptyName());
    }
}

void TestKeyboard::textAreaDescribedByItsText()
{
    Form1 &form = *window_->form;
    TextArea *area = form.controls().Text1;
    area->setText(QStringLiteral("Первая строка\r\nвторая"));
    area->showStoredText();
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(area);
    QCOMPARE(a11y->text(QAccessible::Name), QStringLiteral("Разбор сигнала"));
    QCOMPARE(a11y->text(QAccessible::Description), QStringLiteral("Первая строка\nвторая"));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
