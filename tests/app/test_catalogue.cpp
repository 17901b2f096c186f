// SPDX-License-Identifier: GPL-3.0-or-later
// The 41 flags: the items of the six flag selectors, the spoken names, the
// picture sizes and where the pictures are see-through.
#include "support/testwindow.h"

#include "ui/controls.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

#include <iterator>

namespace {

// The outline decides which pixels entries() probes and whether they must be opaque or
// see-through.
enum class Shape {
    Rectangle,   // fills its rectangle
    SwallowTail, // a notch cut into the fly
    Pennant,     // tapers towards the fly
};

} // namespace

// Lets a Shape be stored in a test data column and fetched again. The macro has to stand at global
// scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(Shape)

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entries_data();
    void entries();
    void selectorsHoldTheCatalogueInOrder();
    void subsectionListsStartEmpty();
    void outsideTheCatalogueNothingChanges_data();
    void outsideTheCatalogueNothingChanges();

private:
    // One window for all the tests, so a test must not rely on the flag slots being untouched by
    // an earlier one.
    std::unique_ptr<TestWindow> window_;
};

// Runs once, before the first test. Load is not called, so the tests see what building the form
// alone sets up. The timers are stopped so that the flag show cannot change a picture slot that a
// test is comparing.
void TestCatalogue::initTestCase()
{
    window_ = std::make_unique<TestWindow>();
    stopTimers(*window_->form);
}

void TestCatalogue::entries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("combo1Item");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Shape>("shape");

    // What differs from flag to flag. The width is missing because it is 70 for all of them and is
    // added where the rows are turned into test data.
    struct Row
    {
        const char *combo1;
        const char *item;
        const char *name;
        int height;
        Shape shape;
    };
    const Shape R = Shape::Rectangle;
    const Shape S = Shape::SwallowTail;
    const Shape P = Shape::Pennant;
    // The order is part of what is tested: a row's position is the flag's index in the selectors
    // and in Picture6. The letters take 0 to 25, the digits 1 to 9 take 26 to 34, 0 takes 35, and
    // the five longer names take 36 to 40.
    const Row rows[] = {
        {"alfa", "A", "Алфа", 45, S},
        {"bravo", "B", "Браво", 45, S},
        {"charlie", "C", "Чарли", 45, R},
        {"delta", "D", "Дэлта", 45, R},
        {"echo", "E", "Эко", 45, R},
        {"foxtrot", "F", "Фокстрот", 45, R},
        {"golf", "G", "Голф", 45, R},
        {"hotel", "H", "Хотэл", 45, R},
        {"india", "I", "Индиа", 45, R},
        {"juliett", "J", "Джулиэт", 45, R},
        {"kilo", "K", "Кило", 45, R},
        {"lima", "L", "Лима", 45, R},
        {"mike", "M", "Майк", 45, R},
        {"november", "N", "Новэмбэр", 45, R},
        // The last letter is a Latin r.
        {"oscar", "O", "Оскаr", 45, R},
        {"papa", "P", "Папа", 45, R},
        {"quebec", "Q", "Кэбэк", 45, R},
        {"romeo", "R", "Роумио", 45, R},
        {"sierra", "S", "Сиэра", 45, R},
        {"tango", "T", "Тангоу", 45, R},
        {"uniform", "U", "Юниформ (Униформ)", 45, R},
        {"victor", "V", "Викта", 45, R},
        {"whiskey", "W", "Уиски", 45, R},
        {"X-ray", "X", "Эксрэй", 45, R},
        // With a leading blank.
        {"yankee", "Y", " Янки", 45, R},
        {"zulu", "Z", "Зулу", 45, R},
        {"1", "1", "Унауан", 35, P},
        {"2", "2", "Биссоту", 35, P},
        {"3", "3", "Тэратри", 35, P},
        {"4", "4", "Картэфоур", 35, P},
        {"5", "5", "Пантафайв", 35, P},
        {"6", "6", "Соксисикс", 35, P},
        {"7", "7", "Сэтэсэвн", 35, P},
        {"8", "8", "Октоэйт", 35, P},
        {"9", "9", "Ноувэнайнэ", 35, P},
        {"0", "0", "Надазэро", 35, P},
        {"Ответный вымпел", "Ответный вымпел", "Ответный вымпел", 39, P},
        {"1 заменяющий", "1 заменяющий", "1-ый заменяющий", 44, P},
        {"2 заменяющий", "2 заменяющий", "2-ой заменяющий", 45, P},
        {"3 заменяющий", "3 заменяющий", "3-ий заменяющий", 44, P},
        {"4 заменяющий", "4 заменяющий", "4-ый заменяющий", 44, P},
    };
    // A row added or lost by mistake stops the build instead of shifting the indexes unnoticed.
    static_assert(std::size(rows) == 41);
    int index = 0;
    for (const Row &r : rows) {
        // The index in the row's name keeps the names distinct and shows at once which flag
        // failed. The texts are UTF-8 in the source and are converted explicitly.
        QTest::addRow("%d %s", index, r.item)
            << index << QString::fromUtf8(r.combo1) << QString::fromUtf8(r.item)
            << QString::fromUtf8(r.name) << QSize(70, r.height) << r.shape;
        ++index;
    }
}

void TestCatalogue::entries()
{
    QFETCH(int, index);
    QFETCH(QString, combo1Item);
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(Shape, shape);
    Form1 &form = *window_->form;

    QCOMPARE(form.controls().Combo1->itemText(index), combo1Item);
    // Combo2 to Combo6 share one list of items; only Combo1 has spellings of its own.
    for (Selector *combo : {form.controls().Combo2, form.controls().Combo3, form.controls().Combo4,
                            form.controls().Combo5, form.controls().Combo6})
        QCOMPARE(combo->itemText(index), item);

    const FlagPictures::CatalogueElement &element = form.Picture6(index);
    QCOMPARE(element.ToolTipText, name);
    // The screen here has a device pixel ratio of 1: logical and real size agree.
    QCOMPARE(element.Picture.devicePixelRatio(), 1.0);
    QCOMPARE(element.Picture.size(), size);

    const QImage picture = element.Picture.toImage();
    // The last column and row: for a 70x45 flag these are 69 and 44.
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    // Opacity of one pixel, from 0 for see-through to 255 for solid.
    const auto alpha = [&](int x, int y) { return qAlpha(picture.pixel(x, y)); };
    // Halfway down, 22 for a height of 45. This is where the notch of a swallow tail reaches
    // deepest.
    const int middle = size.height() / 2;
    // The hoist is a straight edge of the flag.
    QCOMPARE(alpha(0, middle), 255);
    switch (shape) {
    case Shape::Rectangle:
        // All four corners solid means that nothing has been cut from the rectangle.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            QCOMPARE(alpha(corner.x(), corner.y()), 255);
        break;
    case Shape::SwallowTail:
        QCOMPARE(alpha(0, 0), 255);
        QCOMPARE(alpha(0, bottom), 255);
        // The tips of the tail reach the corners; the notch between them is empty.
        QVERIFY(alpha(right, 0) >= 128);
        // Half opacity is enough at the tips, which leaves room for smoothed edges; the notch
        // itself must be fully clear.
        QVERIFY(alpha(right, bottom) >= 128);
        QCOMPARE(alpha(right, middle), 0);
        break;
    case Shape::Pennant:
        // Only the fly corners are probed: the taper must have left them empty.
        QCOMPARE(alpha(right, 0), 0);
        QCOMPARE(alpha(right, bottom), 0);
        break;
    }
}

// All six selectors start with 41 items, nothing chosen (index -1) and an empty text. The loop
// then compares Combo1 with Combo2 in both directions: at 25 "zulu" and "Z" must differ, from 26
// ("1" and "1") on they must be equal.
void TestCatalogue::selectorsHoldTheCatalogueInOrder()
{
    Form1 &form = *window_->form;
    for (Selector *combo :
         {form.controls().Combo1, form.controls().Combo2, form.controls().Combo3,
          form.controls().Combo4, form.controls().Combo5, form.controls().Combo6}) {
        QCOMPARE(combo->count(), 41);
        QCOMPARE(combo->listIndex(), -1);
        QCOMPARE(combo->text(), QString());
    }
    // The single-letter selector differs from the others on the 26 letters only.
    for (int i = 0; i < 41; ++i)
        QCOMPARE(form.controls().Combo1->itemText(i) == form.controls().Combo2->itemText(i),
                 i >= 26);
}

// Combo7 and Combo8 hold no flags, so they have nothing to list before a choice is made.
void TestCatalogue::subsectionListsStartEmpty()
{
    QCOMPARE(window_->form->controls().Combo7->count(), 0);
    QCOMPARE(window_->form->controls().Combo8->count(), 0);
}

// The two nearest indexes outside 0 to 40: -1 is what a selector reports with nothing chosen, and
// 41 is one past the last flag.
void TestCatalogue::outsideTheCatalogueNothingChanges_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("no item chosen") << -1;
    QTest::newRow("past the last flag") << 41;
}

void TestCatalogue::outsideTheCatalogueNothingChanges()
{
    QFETCH(int, index);
    Form1 &form = *window_->form;
    // Index 35 is the flag "0". Showing it first gives the slot a known picture and name, so that
    // a later call which clears or replaces them is noticed.
    form.flags().showFlagPicture(form.controls().Picture2, 35);
    form.flags().showFlagName(form.controls().Picture2, 35);
    const QImage before = form.controls().Picture2->pixmap().toImage();
    // Its height of 35 confirms that the flag really was shown; an empty slot would otherwise
    // compare equal to itself afterwards.
    QCOMPARE(before.height(), 35);

    // Neither call may touch the slot: the picture must stay the same pixel for pixel, and the
    // tooltip must still be the name of flag 35.
    form.flags().showFlagPicture(form.controls().Picture2, index);
    form.flags().showFlagName(form.controls().Picture2, index);
    QCOMPARE(form.controls().Picture2->pixmap().toImage(), before);
    QCOMPARE(form.controls().Picture2->toolTip(), QStringLiteral("Надазэро"));
}

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
