// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that can be read: the contrast of every text the design colours with
// the highlight colour, and of the selectors' texts, measured on the rendered
// window; drop-down lists wide enough for their longest item.
#include "core/layout.h"
#include "support/testwindow.h"
#include "ui/systemcolors.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QtTest>

#include <functional>

namespace {

struct Measured
{
    QColor ink;      // the text's pixel that stands out most from the background
    double contrast; // of the ink against the least different background pixel
    int textPixels;  // pixels the text changes
};

// Grabs `area` of `canvas` without and with the text; the pixels that differ
// are the text's. The edges of letters are blends of ink and background, so
// the ink is the text pixel that differs most from what lies under it; its
// contrast is taken against every background pixel of the area.
Measured measure(QWidget *canvas, const QRect &area, const std::function<void(bool)> &showText)
{
    showText(false);
    const QImage bare = canvas->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    showText(true);
    const QImage withText = canvas->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QRgb ink = 0;
    double strongest = 0;
    int changed = 0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            if (bare.pixel(x, y) == withText.pixel(x, y))
                continue;
            ++changed;
            const double c = contrastRatio(QColor(withText.pixel(x, y)), QColor(bare.pixel(x, y)));
            if (c > strongest) {
                strongest = c;
                ink = withText.pixel(x, y);
            }
        }
    }
    double lowest = 21.0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x)
            lowest = std::min(lowest, contrastRatio(QColor(ink), QColor(bare.pixel(x, y))));
    }
    return {QColor(ink), lowest, changed};
}

// The desktops the window is tried on: the style's own light selection blue
// (as most desktops have it) and a dark one that is legible as it is.
const QColor lightSelection(48, 140, 198);
const QColor darkSelection(20, 40, 90);

} // namespace

class TestLegibility : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void highlightTexts_data();
    void highlightTexts();
    void listsShowWholeItems_data();
    void listsShowWholeItems();
    void longSubsectionLines();

private:
    void setHighlight(const QColor &color);
};

void TestLegibility::setHighlight(const QColor &color)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, color);
    QApplication::setPalette(palette);
}

// Reference figures of the WCAG 2 contrast ratio.
void TestLegibility::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0, 0, 128) << QColor(0, 0, 128) << 1.0;
    QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.0;
    QTest::newRow("navy on white") << QColor(0, 0, 128) << QColor(Qt::white) << 16.01;
}

void TestLegibility::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(::contrastRatio(a, b))));
}

void TestLegibility::highlightTexts_data()
{
    QTest::addColumn<QColor>("desktopHighlight");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("highlightInk"); // the design gives it the highlight colour
    const std::pair<const char *, QColor> desktops[] = {{"light highlight", lightSelection},
                                                        {"dark highlight", darkSelection}};
    for (const auto &[desktop, color] : desktops) {
        for (const char *label :
             {"Label3", "Label4", "Label5", "Label6", "Label9", "Label10", "Label11", "Label12",
              "Label13", "Label14", "Label15", "Label16", "Label17", "Label18", "Combo1"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(label, desktop)))
                << color << label << true;
        for (const char *selector : {"Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(selector, desktop)))
                << color << selector << false;
    }
}

// At least 4.5:1, measured on the rendered window; a desktop highlight that
// reaches it is kept.
void TestLegibility::highlightTexts()
{
    QFETCH(QColor, desktopHighlight);
    QFETCH(QString, name);
    QFETCH(bool, highlightInk);
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    setHighlight(desktopHighlight);
    TestWindow window;
    QVERIFY(window.loadAndShow());
    stopTimers(*window.form);
    QWidget *client = window.form->controls().client;
    QWidget *w = client->findChild<QWidget *>(name);
    QVERIFY(w);

    Measured m;
    if (auto *selector = qobject_cast<Selector *>(w)) {
        w->show();
        if (selector->count() == 0)
            selector->addItem(QStringLiteral("A  Оставляю судно"));
        // The text stands in the edit field, inside the frame and left of the arrow.
        QStyleOptionComboBox option;
        option.initFrom(selector);
        option.editable = false;
        const QRect field = selector->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, selector);
        m = measure(w, field, [selector](bool shown) {
            if (shown)
                selector->setCurrentIndex(0);
            else
                selector->deselect();
        });
    } else {
        // A heading stands where the banner does; the section buttons
        // show the headings and hide the banner.
        const MainControls &c = window.form->controls();
        click(name == QLatin1String("Label17") || name == QLatin1String("Label18") ? c.Command3
                                                                                   : c.Command2);
        m = measure(client, w->geometry(), [w](bool shown) { w->setVisible(shown); });
    }
    qInfo("%s: ink %s, contrast %.2f:1 over %d pixels", qPrintable(name), qPrintable(m.ink.name()),
          m.contrast, m.textPixels);
    QVERIFY2(m.textPixels > 20, "no text was drawn");
    QVERIFY2(m.contrast >= minimumTextContrast, qPrintable(QString::number(m.contrast)));
    if (highlightInk && desktopHighlight == darkSelection) {
        const auto role = qobject_cast<Selector *>(w) ? QPalette::ButtonText : QPalette::WindowText;
        QCOMPARE(w->palette().color(role), desktopHighlight);
    }
}

void TestLegibility::listsShowWholeItems_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6"})
        QTest::newRow(name) << name;
}

// The open list is as wide as its longest item; the closed selector keeps the
// width it was designed with.
void TestLegibility::listsShowWholeItems()
{
    QFETCH(QString, name);
    TestWindow window;
    QVERIFY(window.loadAndShow());
    stopTimers(*window.form);
    auto *selector = window.form->controls().client->findChild<Selector *>(name);
    QVERIFY(selector);
    selector->show();
    const int designed = twipsToPixels(controlTwips(name)).width();

    // The list is built when it is first opened, in the font it shows.
    selector->showPopup();
    QWidget *popup = selector->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const QFontMetrics metrics(selector->view()->font());
    int longest = 0;
    for (int i = 0; i < selector->count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(selector->itemText(i)));
    QVERIFY2(longest > designed, "every item fits anyway: nothing to show");
    // The item's text lies inside the viewport, beside the scroll bar.
    QVERIFY2(
        selector->view()->viewport()->width() >= longest,
        qPrintable(
            QStringLiteral("%1 < %2").arg(selector->view()->viewport()->width()).arg(longest)));
    selector->hidePopup();
    QCOMPARE(selector->width(), designed);
}

// A subsection line wider than the list's screen is cut with an ellipsis and
// shown whole as its tooltip; the list still takes the width it needs.
void TestLegibility::longSubsectionLines()
{
    const QString shortLine = QStringLiteral("AB  Короткая строка");
    const QString longLine =
        QStringLiteral("AC  ") + QString(QStringLiteral("Очень длинная строка, ")).repeated(8);
    TestWindow window;
    QVERIFY(window.writeDataFile(QStringLiteral("or1.txt"), {shortLine, longLine}));
    QVERIFY(window.loadAndShow());
    stopTimers(*window.form);
    const MainControls &c = window.form->controls();
    click(c.Command2);
    click(c.Label9);
    QCOMPARE(c.Combo7->count(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(c.Combo7->itemData(i, Qt::ToolTipRole).toString(), c.Combo7->itemText(i));

    c.Combo7->showPopup();
    QWidget *popup = c.Combo7->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(c.Combo7->view()->textElideMode(), Qt::ElideRight);
    const QRect screen = c.Combo7->screen()->availableGeometry();
    QVERIFY(popup->width() > c.Combo7->width());
    QVERIFY2(screen.contains(popup->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(popup->x())
                                                                .arg(popup->y())
                                                                .arg(popup->width())
                                                                .arg(popup->height())));
    c.Combo7->hidePopup();
}

QTEST_MAIN(TestLegibility)
#include "test_legibility.moc"
