// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the main window against the window's design tables: place
// and size, texts, tooltips, what is shown at start, colours, pointers, fonts,
// and the keyboard order.
#include "support/testwindow.h"

#include "core/settings.h"
#include "ui/controls.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <cmath>

namespace {

// fontconfig's metric-compatible stand-in for Times New Roman.
const QString timesSubstitute = QStringLiteral("Liberation Serif");

// Design measures are in twips, 1440 to the inch, so at 96 pixels per inch one pixel is 15 twips.
// Values that are not a multiple of 15 go to the nearest pixel: 1913 / 15 = 127.53 gives 128,
// while 255 gives exactly 17.
int twips(int value)
{
    return int(std::lround(value / 15.0));
}

// Rounds the four values separately, so the size does not depend on where the control stands.
// Combo1's 1913, 3240, 1590, 315 becomes a rectangle at (128, 216) of 106 x 21 pixels.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// A point is 1/72 inch and the design counts 96 pixels to the inch, whatever the screen's own
// resolution. The sizes in the tables become whole pixels: 8.25 gives 11, 9.75 gives 13, 12 gives
// 16 and 18 gives 24.
int pixelsOfPoints(double points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

// Colour names used by the tables: "highlight" and "captionText" are the
// desktop's system colours 13 and 19, "default" is what the control would
// have had untouched, anything else is a colour name such as "#0000c0".
QColor colorOf(const QString &name, const QWidget *control, QPalette::ColorRole role)
{
    if (name == QLatin1String("highlight"))
        return systemColor(colorHighlight);
    if (name == QLatin1String("captionText"))
        return systemColor(colorInactiveCaptionText);
    // Asks for the application's palette for this class of widget, not for the control's own
    // palette. A colour set on the control would otherwise be compared with itself and "default"
    // would match anything.
    if (name == QLatin1String("default"))
        return QApplication::palette(control).color(role);
    return QColor(name);
}

// A text coloured "highlight" takes the desktop's highlight, or the classic
// one where the desktop's does not stand out from the background enough
// (test_accessibility measures which); every other colour is exactly as named.
void checkTextColor(const QString &name, const QWidget *control, QPalette::ColorRole role)
{
    // The checks in this helper, as in checkPointer and checkFont, by default leave only the
    // helper when they fail: the test is marked as failed, but the calling test function goes on
    // with its next line.
    const QColor actual = control->palette().color(role);
    if (name == QLatin1String("highlight")) {
        QVERIFY2(actual == systemColor(colorHighlight) ||
                     actual == classicSystemColor(colorHighlight),
                 qPrintable(actual.name()));
        // Without this return the exact comparison below would reject the classic colour that has
        // just been accepted.
        return;
    }
    QCOMPARE(actual, colorOf(name, control, role));
}

// Makes pointers comparable by their pixels, as two cursors built separately need not share a
// pixmap. Both sides get the same format because images of different formats are not equal, and
// premultiplying turns every fully transparent pixel into 0, so a colour hidden under it does not
// count. A cursor with a standard shape has no pixmap and gives a null image.
QImage cursorImage(const QCursor &cursor)
{
    return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// "arrow" (nothing set), "upArrow", "lifebuoy" or "envelope".
void checkPointer(const QWidget *control, const QString &pointer)
{
    const QCursor cursor = control->cursor();
    if (pointer == QLatin1String("arrow")) {
        // cursor() falls back on the parent's pointer when the control has none, so the shape
        // alone cannot tell whether one was set here. The attribute shows that the control sets
        // none, the shape that it inherits none either.
        QVERIFY2(!control->testAttribute(Qt::WA_SetCursor), "a pointer of its own is set");
        QCOMPARE(cursor.shape(), Qt::ArrowCursor);
    } else if (pointer == QLatin1String("upArrow")) {
        QCOMPARE(cursor.shape(), Qt::UpArrowCursor);
    } else {
        // Must come before the pixel comparison, which means something only for cursors drawn from
        // a picture.
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        // Any name not handled above counts as "envelope", so a new pointer name in the tables
        // needs a branch of its own here.
        const QCursor expected =
            pointer == QLatin1String("lifebuoy") ? lifebuoyCursor() : envelopeCursor();
        QCOMPARE(cursorImage(cursor), cursorImage(expected));
    }
}

// Dialog stands for the desktop's general font, Times for the family in timesSubstitute; checkFont
// resolves both to the face that is really loaded.
enum class FontKind { Dialog, Times };

// Compares two views of the font: `font` is what the control asked for, `info` what the font
// system found for it. Size is checked on the request, while family, weight and slant are checked
// on the loaded face, where a missing bold or italic would show.
void checkFont(const QWidget *control, FontKind kind, double points, bool bold, bool italic)
{
    const QFont font = control->font();
    const QFontInfo info(font);
    // pixelSize() is -1 for a font whose size was set in points, so this also demands that the
    // control sets its size in pixels. 9.75 points must be stored as 13.
    QCOMPARE(font.pixelSize(), pixelsOfPoints(points));
    // Asked for by the name of the face it loads, so that no style or script
    // of it goes through fontconfig's substitutes first.
    QCOMPARE(font.family(), info.family());
    if (kind == FontKind::Times) {
        QCOMPARE(info.family(), timesSubstitute);
    } else {
        // The desktop's font goes through QFontInfo as well, since its requested name may be an
        // alias of the family that is loaded.
        QCOMPARE(info.family(),
                 QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
    }
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.italic(), italic);
}

} // namespace

// One shown window serves all tests except timers(). Tests that show or hide controls therefore
// have to put them back. In the table-driven control tests the row's name is the control's object
// name: the test reads it back with currentDataTag() and looks the control up with control(), so
// renaming a row makes it test another control or abort.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void selectors_data();
    void selectors();
    void buttons_data();
    void buttons();
    void textArea();
    void pictureSlots_data();
    void pictureSlots();
    void images_data();
    void images();
    void labels_data();
    void labels();
    void pointersDifferAndAreDrawn();
    void timers();
    void tabOrder_data();
    void tabOrder();
    void window();

private:
    // Searches all levels below the client area for a child with both this object name and this
    // type; the right name on another class counts as not found. It ends the whole run in that
    // case, because the callers use the pointer at once and QVERIFY cannot return from a function
    // that has a result.
    template <typename T> T *control(const QString &name)
    {
        auto *found = window_->form->controls().client->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // Null until initTestCase() has run. It is destroyed with the test object, which QTEST_MAIN
    // does before the application object goes, as widgets require.
    std::unique_ptr<TestWindow> window_;
};

// Qt Test runs this once before the first test; if it fails, the tests that would use window_ are
// not run.
void TestMainWindow::initTestCase()
{
    window_ = std::make_unique<TestWindow>();
    QVERIFY(window_->loadAndShow());
    // The timers would otherwise keep firing while the tests compare the window with its state at
    // start.
    stopTimers(*window_->form);
}

// Each row feeds its values in the order of the addColumn calls, and QFETCH finds them by column
// name and exact type. A new column needs a value in every row.
void TestMainWindow::selectors_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("textColor");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("Combo1") << twipsRect(1913, 3240, 1590, 315) << "highlight" << true
                            << "Однобуквенный сигнал";
    QTest::newRow("Combo2") << twipsRect(3840, 3240, 1590, 315) << "#0000c0" << true
                            << "1-ый флаг двух- или трехбуквенного сигнала";
    QTest::newRow("Combo3") << twipsRect(5640, 3240, 1590, 315) << "#0000c0" << true
                            << "2-ой флаг двух- или трехбуквенного сигнала";
    QTest::newRow("Combo4")
        << twipsRect(7440, 3240, 1590, 315) << "#0000c0" << true
        << "3-ий флаг двух- или трехбуквенного сигнала или дополнительная цифра";
    // Combo5 and Combo6 lie exactly on Combo3 and Combo4 and start hidden; only one pair can be
    // seen at a time, and tabOrder() swaps them.
    QTest::newRow("Combo5") << twipsRect(5640, 3240, 1590, 315) << "default" << false
                            << "1-ая цифра трехбуквенного сигнала Медицинского раздела";
    QTest::newRow("Combo6") << twipsRect(7440, 3240, 1590, 315) << "default" << false
                            << "2-ая цифра трехбуквенного сигнала Медицинского раздела";
    QTest::newRow("Combo7") << twipsRect(1913, 5040, 7095, 315) << "default" << true << "";
    // 1920 twips is 128 pixels and Combo7's 1913 rounds to 128 too, so the two selectors cover the
    // same pixels although the design figures differ.
    QTest::newRow("Combo8") << twipsRect(1920, 5040, 7095, 315) << "default" << false << "";
}

// Everything compared here is readable on a hidden widget too, so Combo5, Combo6 and Combo8 are
// tested without being shown.
void TestMainWindow::selectors()
{
    QFETCH(QRect, geometry);
    QFETCH(QString, textColor);
    QFETCH(bool, shown);
    QFETCH(QString, toolTip);
    auto *combo = control<Selector>(QString::fromLatin1(QTest::currentDataTag()));

    QCOMPARE(combo->geometry(), geometry);
    QCOMPARE(combo->isVisible(), shown);
    QCOMPARE(combo->toolTip(), toolTip);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->lineEdit(), nullptr);
    // The closed list shows its text on the button face, the open list on its base.
    const QPalette palette = combo->palette();
    QCOMPARE(palette.color(QPalette::Button), systemColor(colorInactiveCaptionText));
    QCOMPARE(palette.color(QPalette::Base), systemColor(colorInactiveCaptionText));
    // The text colour is needed in both roles for the same reason as the background: set in one
    // only, it would change when the list opens.
    checkTextColor(textColor, combo, QPalette::ButtonText);
    checkTextColor(textColor, combo, QPalette::Text);
    checkPointer(combo, QStringLiteral("arrow"));
    checkFont(combo, FontKind::Dialog, 8.25, false, false);
}

void TestMainWindow::buttons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("toolTip");

    const QString subsectionTip = QStringLiteral(
        "Все значения выбранного подраздела будут показаны в текстовом поле над кнопкой");
    QTest::newRow("Command1") << "Однобуквенный сигнал" << twipsRect(1913, 5520, 2295, 255)
                              << "Выберите нужное вам значение в текстовом поле вверху";
    QTest::newRow("Command2") << "Общий раздел" << twipsRect(4313, 5520, 2295, 255)
                              << subsectionTip;
    QTest::newRow("Command3") << "Медицинский раздел" << twipsRect(6713, 5520, 2295, 255)
                              << subsectionTip;
    QTest::newRow("Command4") << "Таблица I" << twipsRect(9360, 3240, 1335, 255)
                              << "Таблица дополнений I";
    QTest::newRow("Command5") << "Таблица II" << twipsRect(9360, 3720, 1335, 255)
                              << "Таблица дополнений II";
    QTest::newRow("Command6") << "Таблица III" << twipsRect(9360, 4200, 1335, 255)
                              << "Таблица дополнений III";
    // M-I has a Latin M, M-II and M-III a Cyrillic one.
    QTest::newRow("Command7") << "Таблица \u004d-I" << twipsRect(120, 3240, 1335, 255)
                              << "Части тела";
    QTest::newRow("Command8") << "Таблица \u041c-II" << twipsRect(120, 3720, 1335, 255)
                              << "Список общих болезней";
    QTest::newRow("Command9") << "Таблица \u041c-III" << twipsRect(120, 4200, 1335, 255)
                              << "Список медикаментов";
    // Command10 and Command11 repeat the captions of Command2 and Command3 with other places and
    // tooltips, so a button can be told apart by its object name but not by its text.
    QTest::newRow("Command10") << "Общий раздел" << twipsRect(2880, 3960, 2295, 255)
                               << "Значения двухбуквенных сигналов + цифра";
    QTest::newRow("Command11") << "Медицинский раздел" << twipsRect(5760, 3960, 2295, 255)
                               << "Значения трехбуквенных сигналов";
}

void TestMainWindow::buttons()
{
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(QString, toolTip);
    auto *button = control<QPushButton>(QString::fromLatin1(QTest::currentDataTag()));

    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->toolTip(), toolTip);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    // No default or cancel button, no access key.
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
    // In a button's text an ampersand marks the access key. The text was found equal to `caption`
    // above, so looking at the expected string is enough.
    QVERIFY(!caption.contains(QLatin1Char('&')));
    QCOMPARE(button->palette().color(QPalette::Button), systemColor(colorInactiveCaptionText));
    // Only the face of a button is coloured by the design; its text has to keep the colour that
    // the application gives to buttons.
    QCOMPARE(button->palette().color(QPalette::ButtonText),
             colorOf(QStringLiteral("default"), button, QPalette::ButtonText));
    checkPointer(button, QStringLiteral("upArrow"));
    checkFont(button, FontKind::Times, 9.75, false, false);
}

void TestMainWindow::textArea()
{
    auto *text = control<TextArea>(QStringLiteral("Text1"));
    QCOMPARE(text->geometry(), twipsRect(1913, 1680, 7095, 1335));
    QVERIFY(text->isVisible());
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Wrapping at the widget's width is what lets the text do without a horizontal scroll bar, so
    // the two settings belong together.
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(text->palette().color(QPalette::Base), systemColor(colorInactiveCaptionText));
    QCOMPARE(text->toolTip(), QString());
    checkFont(text, FontKind::Dialog, 8.25, false, false);
}

void TestMainWindow::pictureSlots_data()
{
    QTest::addColumn<QRect>("geometry");
    // 1110 x 735 twips is 74 x 49 pixels: the 70 x 45 picture area plus a border of 2 on each
    // side. Changing the frame's width means changing these figures or the picture area.
    QTest::newRow("Picture1") << twipsRect(120, 120, 1110, 735);
    QTest::newRow("Picture2") << twipsRect(120, 960, 1110, 735);
    QTest::newRow("Picture3") << twipsRect(120, 1800, 1110, 735);
}

void TestMainWindow::pictureSlots()
{
    QFETCH(QRect, geometry);
    auto *slot = control<QLabel>(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(slot->geometry(), geometry);
    QVERIFY(slot->isVisible());
    // A sunken border of 2 pixels around the 70 x 45 area of a flag picture.
    QCOMPARE(slot->frameShadow(), QFrame::Sunken);
    QCOMPARE(slot->frameWidth(), 2);
    QCOMPARE(slot->contentsRect(), QRect(2, 2, 70, 45));
    QCOMPARE(slot->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // Transparent pixels of a flag show the slot's own background.
    QVERIFY(slot->autoFillBackground());
    QCOMPARE(slot->palette().color(QPalette::Window), systemColor(colorInactiveCaptionText));
    checkPointer(slot, QStringLiteral("arrow"));
}

void TestMainWindow::images_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("Image1") << twipsRect(9480, 120, 1365, 1065) << true << "lifebuoy"
                            << "Запуск показа флагов";
    QTest::newRow("Image3") << twipsRect(120, 6840, 1275, 930) << true << "lifebuoy"
                            << "О программе";
    // Image2 has the top left corner of Image3, and Image4 that of Image5. The hidden one of each
    // pair is a little wider and lower, 91 x 58 pixels against 85 x 62, and has neither pointer
    // nor tooltip.
    QTest::newRow("Image2") << twipsRect(120, 6840, 1365, 870) << false << "arrow"
                            << "";
    QTest::newRow("Image5") << twipsRect(9480, 6840, 1275, 930) << true << "lifebuoy"
                            << "Сход с борта";
    QTest::newRow("Image4") << twipsRect(9480, 6840, 1365, 870) << false << "arrow"
                            << "";
    QTest::newRow("Image6") << twipsRect(4800, 6240, 1320, 465) << true << "lifebuoy"
                            << "Морской интернет-клуб \"Тарвик\"";
}

void TestMainWindow::images()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, shown);
    QFETCH(QString, pointer);
    QFETCH(QString, toolTip);
    auto *image = control<QLabel>(QString::fromLatin1(QTest::currentDataTag()));

    QCOMPARE(image->geometry(), geometry);
    QCOMPARE(image->isVisible(), shown);
    QCOMPARE(image->toolTip(), toolTip);
    checkPointer(image, pointer);
    // The control is exactly its picture, and the window shows through it.
    QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), geometry.size());
    QVERIFY(!image->autoFillBackground());
    QCOMPARE(image->frameWidth(), 0);
}

void TestMainWindow::labels_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("textColor");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("pointer");

    // The subsection headings act as buttons.
    const auto heading = [](const char *name, const char *caption, QRect geometry) {
        // The headings differ only in name, caption and place; the rest is fixed here in the order
        // of the columns: sizes itself, 9.75 points, bold, upright, highlight colour, hidden at
        // start, no tooltip.
        QTest::newRow(name) << QString::fromUtf8(caption) << geometry << false << 9.75 << true
                            << false << "highlight" << false << ""
                            << "upArrow";
    };
    QTest::newRow("Label19") << "Международный свод сигналов" << twipsRect(2963, 240, 4995, 420)
                             << false << 18.0 << true << true << "#0000ff" << true << ""
                             << "arrow";
    QTest::newRow("Label1") << "Разбор сигнала" << twipsRect(4868, 1080, 1620, 285) << false << 12.0
                            << true << false << "default" << true << ""
                            << "arrow";
    QTest::newRow("Label2") << "Набор сигнала" << twipsRect(4905, 4560, 1575, 285) << false << 12.0
                            << true << false << "default" << true << ""
                            << "arrow";
    QTest::newRow("Label3") << "1 флаг" << twipsRect(2400, 3600, 570, 225) << false << 9.75 << true
                            << false << "highlight" << true << "Флаг однобуквенного сигнала"
                            << "arrow";
    QTest::newRow("Label4") << "1 флаг" << twipsRect(4320, 3600, 570, 225) << false << 9.75 << true
                            << false << "highlight" << true
                            << "1-ый флаг двух- или трехбуквенного сигнала"
                            << "arrow";
    QTest::newRow("Label5") << "2 флаг" << twipsRect(6120, 3600, 570, 225) << false << 9.75 << true
                            << false << "highlight" << true
                            << "2-ой флаг двух- или трехбуквенного сигнала"
                            << "arrow";
    QTest::newRow("Label6") << "3 флаг" << twipsRect(7920, 3600, 570, 225) << false << 9.75 << true
                            << false << "highlight" << true
                            << "3-ий флаг или цифра двух- или трехбуквенного сигнала"
                            << "arrow";
    heading("Label9", "Бедствие - Авария", twipsRect(2190, 6000, 1590, 225));
    heading("Label10", "Несчастные случаи - Повреждения", twipsRect(5790, 6000, 2985, 225));
    heading("Label11", "СНО - Навигация - Гидрография", twipsRect(2190, 6240, 2775, 225));
    heading("Label12", "Маневрирование", twipsRect(5790, 6240, 1425, 225));
    heading("Label13", "Разное", twipsRect(2190, 6480, 570, 225));
    heading("Label14", "Метеорология - Погода", twipsRect(5790, 6480, 1950, 225));
    heading("Label15", "Связь", twipsRect(2190, 6720, 525, 225));
    heading("Label16", "Санитарные правила", twipsRect(5790, 6720, 1785, 225));
    // The two medical headings lie across the general ones: Label17 covers x from 268 to 459 and
    // Label11 from 146 to 330, both starting at y 416. The two groups therefore must not be shown
    // together.
    heading("Label17", "Требование медицинской помощи", twipsRect(4020, 6240, 2880, 225));
    heading("Label18", "Медицинские советы", twipsRect(4560, 6600, 1830, 225));
    // Label31 and Label30 are the rows with a fixed size, for which the width and height given
    // here are compared. In the other rows only the position counts, as their size follows from
    // the font.
    QTest::newRow("Label31") << settings::rightsWord << twipsRect(4140, 7230, 855, 255) << true
                             << 8.25 << true << false << "#800000" << true << ""
                             << "arrow";
    // The sign is an ordinary character of the text font.
    QTest::newRow("Label33") << "©" << twipsRect(4980, 7200, 210, 345) << false << 12.0 << true
                             << false << "#800000" << true << ""
                             << "arrow";
    QTest::newRow("Label32") << settings::rightsHolder << twipsRect(5220, 7230, 1560, 225) << false
                             << 9.75 << true << false << "#800000" << true
                             << QStringLiteral("E-mail автора программы: ") + settings::authorEmail
                             << "envelope";
    QTest::newRow("Label30") << settings::rightsReserved << twipsRect(4740, 7470, 1455, 255) << true
                             << 8.25 << true << false << "#804000" << true << ""
                             << "arrow";
}

void TestMainWindow::labels()
{
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(bool, fixedSize);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, textColor);
    QFETCH(bool, shown);
    QFETCH(QString, toolTip);
    QFETCH(QString, pointer);
    auto *label = control<QLabel>(QString::fromLatin1(QTest::currentDataTag()));

    // An empty caption would equal the text of an empty label, and the size checks would then pass
    // with nothing to read.
    QVERIFY(!caption.isEmpty());
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->isVisible(), shown);
    // A label hidden at start is sized and coloured when it is first shown;
    // the user sees it only then.
    if (!shown)
        label->show();
    QCOMPARE(label->pos(), geometry.topLeft());
    // A label that sizes itself shows all of its text; the two of fixed size
    // keep their rectangle and must still hold their text.
    if (fixedSize)
        QCOMPARE(label->size(), geometry.size());
    else
        QCOMPARE(label->size(), label->sizeHint());
    // Tells something new only for labels of fixed size, since the others were just found equal to
    // their size hint. Label31, for one, has to fit its text into 57 pixels.
    QVERIFY2(label->sizeHint().width() <= label->width(), "the text is cut off");
    QCOMPARE(label->toolTip(), toolTip);
    QVERIFY(label->alignment() & Qt::AlignLeft);
    QVERIFY(!label->autoFillBackground());
    checkTextColor(textColor, label, QPalette::WindowText);
    checkPointer(label, pointer);
    checkFont(label, FontKind::Times, points, bold, italic);
    // The window is shared, so a label shown for the measurements goes back to its state at start.
    if (!shown)
        label->hide();
}

// checkPointer compares a control's pointer with what lifebuoyCursor() and envelopeCursor()
// return, so it would also pass if both returned the same picture or a blank one. This test closes
// that gap by looking at the pictures themselves.
void TestMainWindow::pointersDifferAndAreDrawn()
{
    const QImage lifebuoy = cursorImage(lifebuoyCursor());
    const QImage envelope = cursorImage(envelopeCursor());
    QVERIFY(lifebuoy != envelope);
    for (const QImage &image : {lifebuoy, envelope}) {
        // Counts the pixels with full alpha; each comparison adds 0 or 1. More than an eighth of
        // the area has to be opaque, which for a picture of 32 x 32 would be more than 128 pixels.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        QVERIFY2(opaque > image.width() * image.height() / 8, "the pointer is (nearly) empty");
    }
}

void TestMainWindow::timers()
{
    // A window of its own: the shared one had its timers stopped.
    TestWindow fresh;
    // loadAndShow() is not called here: the timers have to be running as soon as the TestWindow is
    // constructed.
    const QTimer *timers[] = {fresh.form->controls().Timer1, fresh.form->controls().Timer2,
                              fresh.form->controls().Timer3};
    // Milliseconds, matched to the timers by position, so Timer1 fires every 5.2 seconds. Both
    // arrays and the loop's bound have to grow together.
    const int intervals[] = {5200, 3300, 2100};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(timers[i]->isActive());
        QCOMPARE(timers[i]->interval(), intervals[i]);
        QVERIFY(!timers[i]->isSingleShot());
    }
}

// Tab skips hidden controls, so each row lists just what is visible in its state, built from
// groups in the order they are reached. Every list begins with Picture1, where the test sets the
// focus.
void TestMainWindow::tabOrder_data()
{
    QTest::addColumn<bool>("medicalSelectors");
    QTest::addColumn<QString>("headings"); // "", "general" or "medical" shown
    QTest::addColumn<QStringList>("order");

    const auto names = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *name : list)
            out.append(QLatin1String(name));
        return out;
    };
    // The selectors are reached from right to left, Combo4 down to Combo1, against the order in
    // which they stand on the window.
    const QStringList general = names({"Picture1", "Picture2", "Picture3", "Combo4", "Combo3",
                                       "Combo2", "Combo1", "Text1", "Combo7"});
    const QStringList medical = names(
        {"Picture1", "Picture2", "Picture3", "Combo6", "Combo5", "Combo2", "Combo1", "Text1"});
    const QStringList buttons =
        names({"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7",
               "Command8", "Command9", "Command10", "Command11"});
    // After the designed controls, the ones that act on a click, in reading order.
    const QStringList fishes = names({"Image3", "Image5"});
    // The headings take the banner's place, so the rows with headings add `fishes` alone where the
    // others add Image6 and the fishes.
    const QStringList banner = names({"Image6"}) + fishes;
    const QStringList generalHeadings = names(
        {"Label9", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label16"});
    const QStringList medicalHeadings = names({"Label17", "Label18"});
    const QStringList ship = names({"Image1"});
    // Combo8 is not at Combo7's place in the order although it covers the same spot: it comes
    // after all the buttons, which is why `medical` ends with Text1.
    const QStringList combo8 = names({"Combo8"});
    // Last, the caption's buttons for the finder and the trainer.
    const QStringList caption = names({"findActionButton", "trainActionButton"});

    QTest::newRow("at start") << false << "" << general + buttons + ship + banner + caption;
    QTest::newRow("medical selectors shown")
        << true << "" << medical + buttons + combo8 + ship + banner + caption;
    QTest::newRow("general headings")
        << false << "general" << general + buttons + ship + generalHeadings + fishes + caption;
    QTest::newRow("medical headings")
        << true << "medical"
        << medical + buttons + combo8 + ship + medicalHeadings + fishes + caption;
}

// Sets the visible controls directly instead of clicking through the window, then walks once round
// with Tab and compares the names of the controls that got the focus.
void TestMainWindow::tabOrder()
{
    QFETCH(bool, medicalSelectors);
    QFETCH(QString, headings);
    QFETCH(QStringList, order);
    Form1 &form = *window_->form;
    const auto swap = [&](bool medical, const QString &shownHeadings) {
        form.controls().Combo3->setVisible(!medical);
        form.controls().Combo4->setVisible(!medical);
        form.controls().Combo7->setVisible(!medical);
        form.controls().Combo5->setVisible(medical);
        form.controls().Combo6->setVisible(medical);
        form.controls().Combo8->setVisible(medical);
        const auto all = form.controls().headings();
        // headings() holds the eight general headings first and the medical ones after them: index
        // 7 is shown for "general", index 8 for "medical". An empty string equals neither, so all
        // are hidden and the next line shows the banner.
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i]->setVisible(shownHeadings == QLatin1String(i < 8 ? "general" : "medical"));
        form.controls().Image6->setVisible(shownHeadings.isEmpty());
    };
    swap(medicalSelectors, headings);
    // Runs on every way out, also when a check below returns early, and brings the shared window
    // back to its state at start. It uses `swap` by reference, so it has to be declared after it.
    const auto restore = qScopeGuard([&] { swap(false, QString()); });

    form.activateWindow();
    // Keyboard focus belongs to the active window; before that focusWidget() may be null and the
    // keys would have no receiver.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.controls().Picture1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form.controls().Picture1);

    QStringList visited = {QApplication::focusWidget()->objectName()};
    // One Tab for each name, which gives one visit more than the list has entries. At start the
    // list has 9 + 11 + 1 + 3 + 2 = 26 names and `visited` ends with 27, the last being Picture1
    // again.
    for (qsizetype i = 0; i < order.size(); ++i) {
        // The key goes to whatever has the focus now, so every control has to pass Tab on, Text1
        // included, although a text field can be set to keep it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        visited.append(QApplication::focusWidget()->objectName());
    }
    // Round and back to the first slot.
    QCOMPARE(visited, order + QStringList{order.first()});
}

void TestMainWindow::window()
{
    Form1 &form = *window_->form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Морской интернет-клуб \"Тарвик\""));
    QCOMPARE(form.controls().client->size(), QSize(728, 524));
    // The background is painted behind the controls, where none stands.
    const QPoint open(700, 150);
    // The point has to stay free for the colour below to be the background's. It lies in the gap
    // between Image1, which ends above y 79, and Command4, which starts at y 216.
    QVERIFY(!form.controls().client->childAt(open));
    // On a screen with a higher pixel ratio one point is several pixels. The expected patch is
    // made with the ratio of the grabbed image, so that pixel (0, 0) is the same spot in both.
    const QImage shown = form.controls().client->grab(QRect(open, QSize(1, 1))).toImage();
    QCOMPARE(
        shown.pixelColor(0, 0).rgb(),
        backgroundPatch(QRect(open, QSize(1, 1)), shown.devicePixelRatio()).pixelColor(0, 0).rgb());

    // Fixed size: minimisable, neither resizable nor maximisable; a window of
    // its own, so it has a taskbar entry.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.windowType(), Qt::Window);
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowIcon().isNull());
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));

    // Centred on the screen.
    const QRect available = form.screen()->availableGeometry();
    // The frame with its title bar is what has to be centred, within the area left free by panels.
    // One pixel of difference is allowed, because a centre in whole pixels is rounded when the
    // size is even.
    QVERIFY2(qAbs(form.frameGeometry().center().x() - available.center().x()) <= 1,
             qPrintable(QStringLiteral("window at %1").arg(form.frameGeometry().x())));
    QVERIFY2(qAbs(form.frameGeometry().center().y() - available.center().y()) <= 1,
             qPrintable(QStringLiteral("window at %1").arg(form.frameGeometry().y())));

    const QSize size = form.size();
    // Equal minimum and maximum sizes have to hold in practice as well: a request for 100 x 80
    // pixels more must leave both the window and its client area as they were.
    form.resize(size + QSize(100, 80));
    QCOMPARE(form.size(), size);
    QCOMPARE(form.controls().client->size(), QSize(728, 524));
}

// Supplies main() with a QApplication, which widgets need. The moc file has to be included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
