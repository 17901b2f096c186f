// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testwindow.h"

#include "app/form1.h"
#include "core/settings.h"
#include "extras/aboutbutton.h"
#include "extras/aboutwindow.h"
#include "extras/flagshow.h"
#include "ui/appearance.h"
#include "ui/controls.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Counts the live about windows of the whole application, not just the one the form knows of, so
// that a duplicate or one left behind shows up.
int aboutWindowsAlive()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<AboutWindow *>(w) ? 1 : 0;
    return count;
}

// The window's centre lies on the centre of the screen's free area.
bool centredOnScreen(const QWidget *window)
{
    // The centre of a QRect is rounded to whole pixels, so a difference of one pixel each way
    // still counts as centred.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint delta = window->frameGeometry().center() - screenCentre;
    return qAbs(delta.x()) <= 1 && qAbs(delta.y()) <= 1;
}

} // namespace

// Each test runs on a fresh main window, built by init and destroyed by cleanup. The tests reach
// the about window through openAboutWindow or pressAndRelease, that is, through real mouse events
// on the main window.
class AboutWindowTest : public QObject
{
    Q_OBJECT

private:
    // Declared before `form`, so that the folder is still there while the form is being destroyed.
    ProgramFolder folder;
    std::unique_ptr<Form1> form;

    // A press on the fish and its release over `releaseOn`, delivered to the
    // main window as the desktop delivers them, so that the mouse grab counts.
    void pressAndRelease(Qt::MouseButton button, QWidget *releaseOn)
    {
        // The events go to the native window rather than to a widget: Qt then picks the receiver
        // itself, and a release elsewhere still reaches the widget that took the press. The
        // QVERIFY checks in this helper return only from the helper, so a calling test runs on
        // after a failure here.
        QWindow *window = form->windowHandle();
        QVERIFY(window);
        // The window takes positions in its own coordinates, so the middle of the picture is
        // mapped from the picture to the form.
        const QPoint pressAt =
            form->controls().Image3->mapTo(form.get(), form->controls().Image3->rect().center());
        QTest::mousePress(window, button, {}, pressAt);
        // While the button is held, Image2 stands in for Image3; the release swaps them back.
        QVERIFY(!form->controls().Image3->isVisible());
        QVERIFY(form->controls().Image2->isVisible());
        // With no target given the release lands on Image2, because Image3 is hidden by now.
        QWidget *target = releaseOn ? releaseOn : form->controls().Image2;
        const QPoint releaseAt = target->mapTo(form.get(), target->rect().center());
        QTest::mouseRelease(window, button, {}, releaseAt);
        QVERIFY(form->controls().Image3->isVisible());
        QVERIFY(!form->controls().Image2->isVisible());
    }

    // Gives null when no about window came up, so callers check the result before using it.
    AboutWindow *openAboutWindow()
    {
        pressAndRelease(Qt::LeftButton, nullptr);
        return form->about().aboutWindow();
    }

private slots:
    // The flag show is stopped right after Load, before the window is shown, so that its timers
    // cannot change pictures in the middle of a test. Waiting for exposure matters because the
    // mouse events are sent to the native window.
    void init()
    {
        QVERIFY(QFileInfo(folder.path()).isDir());
        form = makeMainWindow(folder);
        QVERIFY(form->Load());
        form->flagShow().stop();
        form->showCentered();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Destroying the form must take any about window with it. The count is polled, as a window's
    // deletion may wait for the event loop; this also keeps a leftover window from spoiling the
    // next test's count.
    void cleanup()
    {
        form.reset();
        QTRY_COMPARE(aboutWindowsAlive(), 0);
    }

    // The opening must depend neither on which button is used nor on where it is let go: the far
    // rows press on the picture and release over Text1.
    void releaseOpensTheWindow_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releaseFarAway");
        QTest::newRow("left, released on the picture") << Qt::LeftButton << false;
        QTest::newRow("right, released on the picture") << Qt::RightButton << false;
        QTest::newRow("middle, released on the picture") << Qt::MiddleButton << false;
        QTest::newRow("left, released over the text area") << Qt::LeftButton << true;
        QTest::newRow("right, released over the text area") << Qt::RightButton << true;
    }

    void releaseOpensTheWindow()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, releaseFarAway);
        // The resting state: Image3 showing, Image2 hidden. Without this check, the swap tested in
        // pressAndRelease could start from the wrong side.
        QVERIFY(form->controls().Image3->isVisible());
        QVERIFY(!form->controls().Image2->isVisible());

        pressAndRelease(button,
                        releaseFarAway ? static_cast<QWidget *>(form->controls().Text1) : nullptr);

        QVERIFY(form->about().aboutWindow() != nullptr);
        QVERIFY(form->about().aboutWindow()->isVisible());
        QCOMPARE(aboutWindowsAlive(), 1);
    }

    // A second press while the window is open must bring back the same object. Comparing the
    // pointers shows that, and the count shows that no second window was made beside it.
    void openedTwiceIsOneWindow()
    {
        AboutWindow *first = openAboutWindow();
        QVERIFY(first);
        AboutWindow *second = openAboutWindow();
        QCOMPARE(second, first);
        QVERIFY(second->isVisible());
        QCOMPARE(aboutWindowsAlive(), 1);
    }

    // Besides the modality flag this tries the main window itself: with the about window open, a
    // click on Image1 must still empty Text1 and must leave the about window visible.
    void windowIsModeless()
    {
        QVERIFY(openAboutWindow());
        QCOMPARE(form->about().aboutWindow()->windowModality(), Qt::NonModal);
        form->controls().Text1->setText(QStringLiteral("текст"));
        QTest::mouseClick(form->controls().Image1, Qt::LeftButton);
        QCOMPARE(form->controls().Text1->text(), QString());
        QVERIFY(form->about().aboutWindow()->isVisible());
    }

    void closingDestroysIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ок") << QStringLiteral("ok");
        QTest::newRow("close box") << QStringLiteral("close box");
        QTest::newRow("main window closed") << QStringLiteral("main window");
    }

    // Three ways to close, one outcome: the window is destroyed, not merely hidden. The `how`
    // column selects the branch, and whatever is neither "ok" nor "close box" closes the main
    // window.
    void closingDestroysIt()
    {
        QFETCH(QString, how);
        AboutWindow *about = openAboutWindow();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        if (how == QLatin1String("ok"))
            QTest::mouseClick(about->Command1, Qt::LeftButton);
        else if (how == QLatin1String("close box"))
            about->close();
        else
            form->close();
        // Polled because destruction may come only with a later turn of the event loop. The form's
        // own pointer must become null too, or the next opening would use a deleted window.
        QTRY_VERIFY(form->about().aboutWindow() == nullptr);
        QTRY_COMPARE(aboutWindowsAlive(), 0);
    }

    // A closed window must leave nothing behind for the next one: neither the place it was dragged
    // to nor a changed label layout.
    void reopenedWindowIsNewAndCentredAgain()
    {
        AboutWindow *about = openAboutWindow();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(centredOnScreen(about));
        const QRect label3 = about->Label3->geometry();
        // A shift of 60 and 45 pixels is far beyond the one pixel centredOnScreen allows, and the
        // check after it proves that the window really moved.
        about->move(about->pos() + QPoint(-60, 45));
        QVERIFY(!centredOnScreen(about));
        QTest::mouseClick(about->Command1, Qt::LeftButton);
        // The old window has to be gone before the next opening, otherwise the test could be
        // handed the same one again.
        QTRY_COMPARE(aboutWindowsAlive(), 0);

        about = openAboutWindow();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(centredOnScreen(about));
        QCOMPARE(about->Label3->geometry(), label3);
    }

    void windowFrameAndCaption()
    {
        AboutWindow *about = openAboutWindow();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("КРЮ-71"));
        QCOMPARE(about->size(), QSize(312, 206));
        // Equal minimum and maximum sizes are what make the window impossible to resize.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QCOMPARE(about->client->geometry(), QRect(0, 0, 312, 206));
        const Qt::WindowFlags flags = about->windowFlags();
        // The system draws this caption: the about window asks no painter.
        QVERIFY(!(flags & Qt::FramelessWindowHint));
        // Minimizing and closing are offered, but no maximize button, in keeping with the fixed
        // size.
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Both sizes must be in the icon itself, so that neither has to be scaled from the other.
        const QList<QSize> iconSizes = about->windowIcon().availableSizes();
        QVERIFY(iconSizes.contains(QSize(16, 16)));
        QVERIFY(iconSizes.contains(QSize(32, 32)));
    }

    // One row for each label: object name, text, top-left position in the client area, font pixel
    // size, italic, and text colour. Family and bold are the same for all five and are checked in
    // the test itself.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("color");
        const QColor blue(0, 0, 255);
        QTest::newRow("Label19") << QStringLiteral("Label19")
                                 << QStringLiteral("Международный свод сигналов") << QPoint(25, 8)
                                 << 19 << true << blue;
        QTest::newRow("Label1") << QStringLiteral("Label1") << QStringLiteral("КРЮ - 71")
                                << QPoint(124, 32) << 16 << true << blue;
        QTest::newRow("Label2") << QStringLiteral("Label2") << QStringLiteral("Версия 3.5")
                                << QPoint(126, 56) << 13 << false << blue;
        // The only label whose colour comes from the application's palette; the other rows have
        // fixed colours.
        QTest::newRow("Label3") << QStringLiteral("Label3")
                                << QStringLiteral("Программа для набора и разбора флажных "
                                                  "сигналов Международного свода сигналов КРЮ-71.")
                                << QPoint(12, 88) << 12 << false
                                << QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("Label4") << QStringLiteral("Label4") << settings::authorLine
                                << QPoint(68, 128) << 12 << false << QColor(128, 0, 0);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QPoint, position);
        QFETCH(int, pixelSize);
        QFETCH(bool, italic);
        QFETCH(QColor, color);
        AboutWindow *about = openAboutWindow();
        QVERIFY(about);
        // Found by object name within `client`, so a label that is renamed or given another parent
        // outside it fails here.
        auto *label = about->client->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), position);
        QCOMPARE(label->font().family(), timesFamily());
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().italic(), italic);
        QCOMPARE(label->palette().color(QPalette::WindowText), color);
        // Transparent: the background picture shows through.
        QVERIFY(!label->autoFillBackground());
        QVERIFY(label->isVisible());
        // Within the window, whole text shown.
        QVERIFY(about->client->rect().contains(label->geometry()));
    }

    // Two kinds of label: Label19, Label1 and Label2 are as large as their one line of text, while
    // Label3 and Label4 have a set width and wrap.
    void labelsSizedToTheirText()
    {
        AboutWindow *about = openAboutWindow();
        QVERIFY(about);
        for (QLabel *label : {about->Label19, about->Label1, about->Label2}) {
            const QFontMetrics metrics(label->font());
            const int advance = metrics.horizontalAdvance(label->text());
            // Slanted letters may reach a pixel or two past their advance.
            QVERIFY2(label->width() >= advance && label->width() <= advance + 4,
                     qPrintable(label->objectName()));
            QVERIFY2(label->height() >= metrics.height() && label->height() <= metrics.height() + 2,
                     qPrintable(label->objectName()));
        }
        // Label3 keeps its designed width and grows down to its two lines.
        const QFontMetrics metrics(about->Label3->font());
        QCOMPARE(about->Label3->width(), 289);
        // The expected height comes from laying out the same text at the same width of 289; the
        // 1000 is just more height than the text can need.
        QCOMPARE(
            about->Label3->height(),
            metrics.boundingRect(QRect(0, 0, 289, 1000), Qt::TextWordWrap, about->Label3->text())
                .height());
        // At least two and less than three line heights means exactly two lines, whatever the
        // height of the font.
        QVERIFY(about->Label3->height() >= 2 * metrics.height());
        QVERIFY(about->Label3->height() < 3 * metrics.height());
        QVERIFY(about->Label3->wordWrap());
        QCOMPARE(about->Label4->size(), QSize(176, 15));
        QVERIFY(about->Label4->wordWrap());
    }

    void okButton()
    {
        AboutWindow *about = openAboutWindow();
        QVERIFY(about);
        QCOMPARE(about->Command1->text(), QStringLiteral("Ок"));
        QCOMPARE(about->Command1->geometry(), QRect(140, 160, 33, 25));
        QCOMPARE(about->Command1->font().family(), timesFamily());
        QCOMPARE(about->Command1->font().pixelSize(), 12);
        QVERIFY(about->Command1->font().bold());
        // The button's face is expected in the system colour of index 19, which the enum names as
        // a text colour.
        QCOMPARE(about->Command1->palette().color(QPalette::Button),
                 systemColor(colorInactiveCaptionText));
    }

    // The picture is drawn unscaled from the top-left corner and cut at the
    // right and bottom edges of the smaller client area.
    void backgroundPictureUnscaled()
    {
        AboutWindow *about = openAboutWindow();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        // Grabbing the client area draws it with its child widgets, so labels and button are in
        // this image as well.
        const QImage shown = about->client->grab().toImage();
        // The expected image has the picture's full size, not the window's, and starts out white,
        // so see-through parts of the picture are compared as white.
        QImage expected(windowPictures::aboutBackgroundSize, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.drawPixmap(0, 0,
                               renderPicture(windowPictures::aboutBackground,
                                             windowPictures::aboutBackgroundSize, 1.0));
        }
        // Spots clear of the labels and the button: (160, 150), for one, lies between Label4,
        // which ends at y 142, and the button, which starts at y 160. (310, 204) is one pixel
        // short of the last corner of the 312x206 area, where a scaled picture would differ most.
        const QPoint freeSpots[] = {{1, 1}, {310, 4}, {3, 180}, {160, 150}, {310, 204}, {2, 204}};
        for (const QPoint &p : freeSpots) {
            QVERIFY2(shown.pixel(p) == expected.pixel(p),
                     qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        }
    }
};

// Supplies a main that creates a QApplication, which the widgets need, and runs the private slots
// as tests.
QTEST_MAIN(AboutWindowTest)
#include "test_about.moc"
