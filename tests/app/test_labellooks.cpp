// SPDX-License-Identifier: GPL-3.0-or-later
// The first look a label shown at start is given is, pixel for pixel, what the
// label paints itself, at both ratios the background is prepared for; a label
// changed before its first paint paints itself; sizes and inks are the ones
// the label would have chosen alone. The program also runs this test with
// fontconfig asking for subpixel text, which a painter on an image does not
// draw: no look is then given, and the pixels are still the same.
#include "support/testwindow.h"

#include "app/mainwindowcontrols.h"
#include "core/layout.h"
#include "ui/appearance.h"
#include "ui/labellooks.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Set where the test runs with fontconfig asking for subpixel text.
bool subpixelRun()
{
    return qEnvironmentVariableIsSet("KRYU71_EXPECT_SUBPIXEL_TEXT");
}

// Whether a label painted through the widget path shows coloured fringes.
bool widgetsDrawSubpixelText()
{
    QLabel label(QStringLiteral("Свод сигналов"));
    label.setFont(timesFont(12));
    label.resize(label.sizeHint());
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return true;
        }
    }
    return false;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing;
}

// The widget painted into an image of the given ratio, as a backing store
// of that ratio holds it.
QImage painted(QWidget &widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

// A client area as the main window has it (its background, its font) with
// labels of several fonts, inks and sizes, one of them over a button.
struct Client
{
    explicit Client(qreal ratio) : background(ratio)
    {
        widget.setFixedSize(form1ClientWidth, form1ClientHeight);
        widget.setFont(dialogFont());
        QPalette palette = widget.palette();
        palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(background.pixels())));
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
        auto *button = new QPushButton(QStringLiteral("Общий раздел"), &widget);
        button->setGeometry(40, 300, 120, 24);
        struct Row
        {
            const char *text;
            QFont font;
            QPoint at;
            bool sized;
            bool highlight;
            QColor ink; // invalid: the palette's own
        };
        const Row rows[] = {
            {"Международный свод сигналов",
             timesFont(18, true, true),
             {200, 16},
             true,
             false,
             QColor(0, 0, 255)},
            {"Разбор сигнала", timesFont(12, true), {30, 80}, true, false, {}},
            {"1 флаг", timesFont(9.75, true), {130, 200}, true, true, {}},
            {"2 флаг", timesFont(9.75, true), {600, 420}, true, true, {}},
            {"Все права защищены",
             timesFont(8.25, true),
             {500, 500},
             false,
             false,
             QColor(128, 64, 0)},
            {"Таблица M-I", timesFont(9.75), {50, 304}, true, false, {}},
        };
        for (const Row &row : rows) {
            auto *label = new QLabel(QString::fromUtf8(row.text), &widget);
            label->setFont(row.font);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(QRect(row.at, QSize(90, 12)));
            if (row.ink.isValid())
                setColor(label, QPalette::WindowText, row.ink);
            labels.append(label);
            requests.append({label, row.sized, row.highlight});
        }
        looks = std::make_unique<LabelLooks>(requests, background, systemColor(colorHighlight),
                                             classicSystemColor(colorHighlight));
    }

    BackgroundPixels background;
    QWidget widget;
    QList<QLabel *> labels;
    QList<LabelLooks::Request> requests;
    std::unique_ptr<LabelLooks> looks;
};

} // namespace

class TestLabelLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstLookIsThePaintedLabel_data();
    void firstLookIsThePaintedLabel();
    void changedLabelPaintsItself_data();
    void changedLabelPaintsItself();
    void mainWindowLooksAreItsLabels();
};

void TestLabelLooks::initTestCase()
{
    // Else the subpixel run would test nothing.
    QCOMPARE(widgetsDrawSubpixelText(), subpixelRun());
}

void TestLabelLooks::firstLookIsThePaintedLabel_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("paintedAt"); // the ratio of the first paint
    QTest::newRow("1x") << qreal(1) << qreal(1);
    QTest::newRow("2x") << qreal(2) << qreal(2);
    // Moved to another screen before its first paint.
    QTest::newRow("2x painted at 1x") << qreal(2) << qreal(1);
}

void TestLabelLooks::firstLookIsThePaintedLabel()
{
    QFETCH(qreal, ratio);
    QFETCH(qreal, paintedAt);
    Client client(ratio);
    client.looks->finish();
    // Every label but the one over the button, unless images draw text
    // otherwise than the widgets do.
    QCOMPARE(client.looks->looksGiven(), subpixelRun() ? 0 : int(client.labels.size()) - 1);

    for (int i = 0; i < client.labels.size(); ++i) {
        const QLabel *label = client.labels[i];
        if (client.requests[i].sizedToText)
            QCOMPARE(label->size(), label->sizeHint());
        else
            QCOMPARE(label->size(), QSize(90, 12));
        if (client.requests[i].highlight) {
            const QRect area(label->pos() * ratio, label->size() * ratio);
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     highlightTextColor(client.background.pixels(), area));
        }
    }
    const QImage first = painted(client.widget, paintedAt);
    // The looks are spent: the labels now paint themselves.
    const QImage later = painted(client.widget, paintedAt);
    QCOMPARE(differingPixels(first, later), 0);
}

void TestLabelLooks::changedLabelPaintsItself_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("text") << 0;
    QTest::newRow("ink") << 1;
    QTest::newRow("alignment") << 2;
    QTest::newRow("font") << 3;
}

void TestLabelLooks::changedLabelPaintsItself()
{
    QFETCH(int, change);
    Client client(1);
    client.looks->finish();
    QLabel *label = client.labels[1];
    switch (change) {
    case 0:
        label->setText(QStringLiteral("Набор сигнала"));
        break;
    case 1:
        setColor(label, QPalette::WindowText, QColor(0, 128, 0));
        break;
    case 2:
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->resize(label->width() + 40, label->height());
        break;
    default:
        label->setFont(timesFont(12, false, true));
        break;
    }
    const QImage first = painted(client.widget, 1);
    const QImage later = painted(client.widget, 1);
    QCOMPARE(differingPixels(first, later), 0);
}

// The main window's own labels, some of which lie over others.
void TestLabelLooks::mainWindowLooksAreItsLabels()
{
    TestWindow window;
    QVERIFY(window.form->Load());
    window.form->controls().labelLooks->finish();
    QVERIFY(subpixelRun() || window.form->controls().labelLooks->looksGiven() > 0);
    const QImage first = window.form->grab().toImage();
    const QImage later = window.form->grab().toImage();
    QCOMPARE(differingPixels(first, later), 0);
}

QTEST_MAIN(TestLabelLooks)
#include "test_labellooks.moc"
