// SPDX-License-Identifier: GPL-3.0-or-later
// Every flag's design, as the program draws it: colours sampled at a few
// points of each rendered picture must be the Code's colours of that flag, and
// the points chosen for one flag tell it from every other flag.
#include "core/flagcatalogue.h"
#include "ui/pictures.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QtTest>

#include <array>
#include <vector>

namespace {

// The palette of the flag masters (assets/flags/README.md).
const QColor red(0xD2, 0x20, 0x2F);
const QColor blue(0x0B, 0x3D, 0x91);
const QColor yellow(0xFF, 0xD2, 0x00);
const QColor black(0x00, 0x00, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);
// Outside a pennant's or swallow-tail's outline.
const QColor clear(0, 0, 0, 0);

// Largest difference per channel still taken for the same colour.
constexpr int tolerance = 24;

struct Sample
{
    QPointF at; // relative to the picture: 0 at the hoist and the top, 1 at the fly and the foot
    QColor colour;
};

struct Design
{
    int flag;
    const char *what;
    std::vector<Sample> samples;
};

// The Code's design of each flag, by flag index, at points well inside its
// fields (away from the outline and from the edges between fields).
const std::vector<Design> &designs()
{
    static const std::vector<Design> all = {
        {0,
         "A",
         {{{0.25, 0.5}, white}, {{0.6, 0.2}, blue}, {{0.6, 0.8}, blue}, {{0.95, 0.5}, clear}}},
        {1, "B", {{{0.3, 0.5}, red}, {{0.6, 0.2}, red}, {{0.95, 0.5}, clear}}},
        {2,
         "C",
         {{{0.5, 0.1}, blue},
          {{0.5, 0.3}, white},
          {{0.5, 0.5}, red},
          {{0.5, 0.7}, white},
          {{0.5, 0.9}, blue},
          {{0.05, 0.5}, red}}},
        {3, "D", {{{0.5, 0.12}, yellow}, {{0.5, 0.5}, blue}, {{0.5, 0.88}, yellow}}},
        {4, "E", {{{0.5, 0.25}, blue}, {{0.5, 0.75}, red}}},
        {5, "F", {{{0.5, 0.5}, red}, {{0.5, 0.2}, red}, {{0.1, 0.1}, white}, {{0.9, 0.9}, white}}},
        {6,
         "G",
         {{{1 / 12.0, 0.5}, yellow},
          {{3 / 12.0, 0.5}, blue},
          {{5 / 12.0, 0.5}, yellow},
          {{7 / 12.0, 0.5}, blue},
          {{9 / 12.0, 0.5}, yellow},
          {{11 / 12.0, 0.5}, blue}}},
        {7, "H", {{{0.25, 0.5}, white}, {{0.75, 0.5}, red}}},
        {8, "I", {{{0.5, 0.5}, black}, {{0.1, 0.1}, yellow}, {{0.9, 0.9}, yellow}}},
        {9,
         "J",
         {{{0.5, 1 / 6.0}, blue},
          {{0.5, 0.5}, white},
          {{0.5, 5 / 6.0}, blue},
          {{0.1, 0.5}, white}}},
        {10, "K", {{{0.25, 0.5}, yellow}, {{0.75, 0.5}, blue}, {{0.9, 0.1}, blue}}},
        {11,
         "L",
         {{{0.25, 0.25}, yellow},
          {{0.75, 0.25}, black},
          {{0.25, 0.75}, black},
          {{0.75, 0.75}, yellow}}},
        {12,
         "M",
         {{{0.5, 0.5}, white}, {{0.5, 0.12}, blue}, {{0.12, 0.5}, blue}, {{0.2, 0.2}, white}}},
        {13,
         "N",
         {{{1 / 8.0, 1 / 8.0}, blue},
          {{3 / 8.0, 1 / 8.0}, white},
          {{1 / 8.0, 3 / 8.0}, white},
          {{3 / 8.0, 3 / 8.0}, blue},
          {{7 / 8.0, 7 / 8.0}, blue}}},
        {14, "O", {{{0.25, 0.75}, yellow}, {{0.75, 0.25}, red}, {{0.3, 0.5}, yellow}}},
        {15,
         "P",
         {{{0.5, 0.5}, white}, {{0.1, 0.1}, blue}, {{0.9, 0.9}, blue}, {{0.1, 0.5}, blue}}},
        {16,
         "Q",
         {{{0.25, 0.25}, yellow},
          {{0.75, 0.75}, yellow},
          {{0.5, 0.5}, yellow},
          {{0.25, 0.75}, yellow}}},
        {17,
         "R",
         {{{0.5, 0.5}, yellow},
          {{0.2, 0.2}, red},
          {{0.8, 0.8}, red},
          {{0.5, 0.15}, yellow},
          {{0.15, 0.5}, yellow}}},
        {18,
         "S",
         {{{0.5, 0.5}, blue}, {{0.1, 0.1}, white}, {{0.9, 0.9}, white}, {{0.5, 0.12}, white}}},
        {19,
         "T",
         {{{1 / 6.0, 0.5}, red}, {{0.5, 0.5}, white}, {{5 / 6.0, 0.5}, blue}, {{0.9, 0.1}, blue}}},
        {20,
         "U",
         {{{0.25, 0.25}, red}, {{0.75, 0.25}, white}, {{0.25, 0.75}, white}, {{0.75, 0.75}, red}}},
        {21, "V", {{{0.5, 0.5}, red}, {{0.5, 0.12}, white}, {{0.12, 0.5}, white}}},
        {22,
         "W",
         {{{0.5, 0.5}, red}, {{0.05, 0.5}, blue}, {{0.15, 0.5}, white}, {{0.5, 0.08}, blue}}},
        {23,
         "X",
         {{{0.5, 0.5}, blue}, {{0.2, 0.2}, white}, {{0.8, 0.8}, white}, {{0.5, 0.15}, blue}}},
        // Diagonal bands, yellow in the upper corner at the hoist.
        {24,
         "Y",
         {{{0.07, 0.04}, yellow},
          {{0.5, 17 / 45.0}, yellow},
          {{0.5, 28 / 45.0}, red},
          {{0.86, 0.89}, yellow}}},
        {25,
         "Z",
         {{{0.15, 0.5}, black}, {{0.5, 0.15}, yellow}, {{0.85, 0.5}, blue}, {{0.5, 0.85}, red}}},
        {26,
         "1",
         {{{22 / 70.0, 0.5}, red}, {{0.06, 0.5}, white}, {{0.7, 0.5}, white}, {{0.9, 0.1}, clear}}},
        {27,
         "2",
         {{{22 / 70.0, 0.5}, white}, {{0.06, 0.5}, blue}, {{0.7, 0.5}, blue}, {{0.9, 0.1}, clear}}},
        {28,
         "3",
         {{{1 / 6.0, 0.5}, red}, {{0.5, 0.5}, white}, {{5 / 6.0, 0.5}, blue}, {{0.9, 0.1}, clear}}},
        {29,
         "4",
         {{{24 / 70.0, 0.5}, white},
          {{0.1, 0.2}, red},
          {{0.7, 0.5}, white},
          {{0.5, 0.3}, red},
          {{24 / 70.0, 0.2}, white},
          {{0.1, 0.5}, white}}},
        {30,
         "5",
         {{{0.25, 0.5}, yellow}, {{0.75, 0.5}, blue}, {{0.9, 0.1}, clear}, {{0.45, 0.25}, yellow}}},
        {31, "6", {{{0.3, 0.3}, black}, {{0.3, 0.7}, white}, {{0.9, 0.1}, clear}}},
        {32, "7", {{{0.3, 0.3}, yellow}, {{0.3, 0.7}, red}, {{0.9, 0.1}, clear}}},
        {33,
         "8",
         {{{24 / 70.0, 0.5}, red},
          {{0.1, 0.2}, white},
          {{0.7, 0.5}, red},
          {{0.5, 0.3}, white},
          {{24 / 70.0, 0.2}, red}}},
        {34,
         "9",
         {{{0.2, 0.3}, white}, {{0.65, 0.43}, black}, {{0.2, 0.7}, red}, {{0.65, 0.57}, yellow}}},
        {35,
         "0",
         {{{1 / 6.0, 0.5}, yellow},
          {{0.5, 0.5}, red},
          {{5 / 6.0, 0.5}, yellow},
          {{0.9, 0.1}, clear}}},
        // Five vertical stripes from the hoist: red, white, red, white, red.
        {36,
         "answering pennant",
         {{{0.1, 0.5}, red},
          {{0.3, 0.5}, white},
          {{0.5, 0.5}, red},
          {{0.7, 0.5}, white},
          {{0.9, 0.5}, red},
          {{0.9, 0.1}, clear}}},
        {37,
         "first substitute",
         {{{0.1, 0.5}, yellow}, {{0.1, 0.16}, blue}, {{0.7, 0.5}, blue}, {{0.9, 0.1}, clear}}},
        {38, "second substitute", {{{0.2, 0.5}, blue}, {{0.7, 0.5}, white}, {{0.9, 0.1}, clear}}},
        // A black band along the length: white, black, white from the top.
        {39,
         "third substitute",
         {{{0.1, 0.15}, white},
          {{0.3, 0.5}, black},
          {{0.1, 0.85}, white},
          {{0.8, 0.5}, black},
          {{0.9, 0.1}, clear}}},
        {40,
         "fourth substitute",
         {{{0.2, 0.5}, red}, {{0.7, 0.5}, white}, {{0.9, 0.1}, clear}, {{0.05, 0.5}, red}}},
    };
    return all;
}

QImage flagImage(int flag)
{
    return renderFlag(flag, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor colourAt(const QImage &image, QPointF at)
{
    const int x = qBound(0, int(at.x() * image.width()), image.width() - 1);
    const int y = qBound(0, int(at.y() * image.height()), image.height() - 1);
    return image.pixelColor(x, y);
}

bool sameColour(const QColor &seen, const QColor &expected)
{
    if (expected.alpha() == 0)
        return seen.alpha() < tolerance;
    return seen.alpha() > 255 - tolerance && qAbs(seen.red() - expected.red()) <= tolerance &&
           qAbs(seen.green() - expected.green()) <= tolerance &&
           qAbs(seen.blue() - expected.blue()) <= tolerance;
}

// The first sample of `design` that `image` does not show; -1 when it shows
// them all.
int firstMismatch(const Design &design, const QImage &image)
{
    for (size_t i = 0; i < design.samples.size(); ++i) {
        if (!sameColour(colourAt(image, design.samples[i].at), design.samples[i].colour))
            return int(i);
    }
    return -1;
}

} // namespace

class TestFlagPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyFlagHasADesign();
    void design_data();
    void design();
    void samplesTellTheFlagsApart_data();
    void samplesTellTheFlagsApart();
};

void TestFlagPictures::everyFlagHasADesign()
{
    std::array<bool, flagCount> seen{};
    for (const Design &d : designs()) {
        QVERIFY(d.flag >= 0 && d.flag < flagCount);
        QVERIFY2(!seen[size_t(d.flag)], d.what);
        seen[size_t(d.flag)] = true;
    }
    for (int flag = 0; flag < flagCount; ++flag)
        QVERIFY2(seen[size_t(flag)], qPrintable(flagEntry(flag).name));
}

void TestFlagPictures::design_data()
{
    QTest::addColumn<int>("which");
    for (size_t i = 0; i < designs().size(); ++i)
        QTest::newRow(designs()[i].what) << int(i);
}

// The picture the program shows for the flag has the flag's colours at every
// sampled point.
void TestFlagPictures::design()
{
    QFETCH(int, which);
    const Design &d = designs()[size_t(which)];
    const QImage image = flagImage(d.flag);
    QCOMPARE(image.size(), flagEntry(d.flag).pictureSize);
    const int bad = firstMismatch(d, image);
    if (bad >= 0) {
        const Sample &s = d.samples[size_t(bad)];
        const QColor seen = colourAt(image, s.at);
        QFAIL(qPrintable(QStringLiteral("at (%1, %2): %3 (alpha %4), the design has %5 (alpha %6)")
                             .arg(s.at.x())
                             .arg(s.at.y())
                             .arg(seen.name())
                             .arg(seen.alpha())
                             .arg(s.colour.name())
                             .arg(s.colour.alpha())));
    }
}

void TestFlagPictures::samplesTellTheFlagsApart_data()
{
    design_data();
}

// No other flag's picture shows all the colours sampled for this one, so a
// flag drawn with another flag's picture fails its design row.
void TestFlagPictures::samplesTellTheFlagsApart()
{
    QFETCH(int, which);
    const Design &d = designs()[size_t(which)];
    QStringList alike;
    for (int other = 0; other < flagCount; ++other) {
        if (other != d.flag && firstMismatch(d, flagImage(other)) < 0)
            alike.append(flagEntry(other).selectorItem);
    }
    QVERIFY2(alike.isEmpty(), qPrintable(QStringLiteral("also matched by ") + alike.join(u", ")));
}

QTEST_MAIN(TestFlagPictures)
#include "test_flagpictures.moc"
