// SPDX-License-Identifier: GPL-3.0-or-later
// A spelt text drawn, written as PNG and SVG and read back: the size asked
// for, and every flag's colours where the layout put it.
#include "core/flagcatalogue.h"
#include "core/spelling.h"
#include "flagsamples.h"
#include "ui/hoistpicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

using hoistpicture::Captions;
using hoistpicture::Format;

// QTest keeps column values by their meta-type, so these enums need one before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(Qt::Orientation)
Q_DECLARE_METATYPE(hoistpicture::Captions)
Q_DECLARE_METATYPE(hoistpicture::Format)

namespace {

// Every flag a text can spell, substitutes included: more than one text holds.
const QString everyFlag = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ+1234567890 AAAA");

// The hoists of the texts parted by "+".
QList<spelling::Hoist> spellAll(const QString &texts, bool *ok)
{
    QList<spelling::Hoist> hoists;
    *ok = true;
    // The "+" only parts the texts and is not spelt itself: everyFlag makes two, the alphabet,
    // then the figures with AAAA. One failed text keeps `ok` false to the end, though the later
    // ones are still spelt.
    for (const QString &text : texts.split(u'+')) {
        const spelling::Spelling spelt = spelling::spell(text);
        *ok = *ok && spelt.ok();
        hoists += spelt.hoists;
    }
    return hoists;
}

// Gives a null image on failure; its size of 0 by 0 then fails the caller's size comparison.
QImage readBack(const QString &path, Format format, QSize size)
{
    if (format == Format::Png)
        return QImage(path);
    QSvgRenderer renderer(path);
    // The picture below is made in the expected size and render() stretches the drawing to fill
    // it, so an SVG of the wrong size would go unnoticed without this check.
    if (!renderer.isValid() || renderer.defaultSize() != size) {
        qWarning() << "SVG of" << renderer.defaultSize() << "for" << size;
        return {};
    }
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

} // namespace

class HoistPictureTest : public QObject
{
    Q_OBJECT

private slots:
    // With no palette every flag check fails for want of a field; this test points at the README
    // instead.
    void paletteIsRead() { QVERIFY(flagsamples::palette().size() > 1); }

    void writtenAndReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Format>("format");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<Captions>("captions");
        QTest::addColumn<int>("height");
        // A height of 0 leaves the size to the layout, and the test then demands no particular
        // height.
        QTest::newRow("png, vertical, natural size")
            << "KRYU71" << Format::Png << Qt::Vertical << Captions::None << 0;
        QTest::newRow("png, every flag, letters, 300 px")
            << everyFlag << Format::Png << Qt::Vertical << Captions::Letters << 300;
        QTest::newRow("png, horizontal, names")
            << "KRUZENSHTERN" << Format::Png << Qt::Horizontal << Captions::Names << 500;
        QTest::newRow("svg, every flag, names")
            << everyFlag << Format::Svg << Qt::Vertical << Captions::Names << 0;
        QTest::newRow("svg, horizontal, 1000 px")
            << "1100 CC" << Format::Svg << Qt::Horizontal << Captions::None << 1000;
    }
    void writtenAndReadBack()
    {
        QFETCH(QString, text);
        QFETCH(Format, format);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(Captions, captions);
        QFETCH(int, height);
        bool ok = false;
        const QList<spelling::Hoist> hoists = spellAll(text, &ok);
        QVERIFY(ok);
        const hoistpicture::Layout layout =
            hoistpicture::layOut(hoists, {orientation, captions, height});
        qsizetype flags = 0;
        for (const spelling::Hoist &h : hoists)
            flags += h.flags.size();
        // The loop at the end visits placed flags only, so a flag the layout dropped has to be
        // caught here by the count.
        QCOMPARE(layout.flags.size(), flags);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hoist"));
        QString error;
        QVERIFY2(hoistpicture::save(layout, format, path, &error), qPrintable(error));
        // The layout's size may be fractional, while pixels are whole: a width of 120.2 needs 121.
        const QSize size(qCeil(layout.size.width()), qCeil(layout.size.height()));
        // A height asked for has to survive the rounding up: a layout even slightly over 300 would
        // come out as 301 and fail.
        if (height > 0)
            QCOMPARE(size.height(), height);
        const QImage picture = readBack(path, format, size);
        QCOMPARE(picture.size(), size);
        for (const hoistpicture::PlacedFlag &placed : layout.flags) {
            QVERIFY(QRectF(QPointF(0, 0), layout.size).contains(placed.rect));
            // Layout units are taken as pixels one to one, so the rect goes in unscaled.
            const QString fault = flagsamples::checkFlag(picture, placed.rect, placed.flag);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Flags and captions never overlap, whichever way the hoists fly.
    void nothingOverlaps_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("vertical") << Qt::Vertical;
        QTest::newRow("horizontal") << Qt::Horizontal;
    }
    void nothingOverlaps()
    {
        QFETCH(Qt::Orientation, orientation);
        bool ok = false;
        const hoistpicture::Layout layout =
            hoistpicture::layOut(spellAll(everyFlag, &ok), {orientation, Captions::Names, 0});
        QVERIFY(ok);
        QList<QRectF> boxes;
        for (const hoistpicture::PlacedFlag &placed : layout.flags)
            boxes << placed.rect << placed.captionRect;
        // Compares each pair once. Box 2k is the rect of flag k and box 2k + 1 its caption, so
        // "boxes 6 and 7" in a message means flag 3 and its own caption. Boxes that merely touch
        // along an edge do not intersect.
        for (qsizetype i = 0; i < boxes.size(); ++i)
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes[i].intersects(boxes[j]),
                         qPrintable(QStringLiteral("boxes %1 and %2").arg(i).arg(j)));
    }

    void unwritableLeavesNothing()
    {
        QTemporaryDir dir;
        // The subfolder is not created, so the file cannot be opened for writing.
        const QString path = dir.filePath(QStringLiteral("missing/hoist.png"));
        const hoistpicture::Layout layout = hoistpicture::layOut(spelling::spell(u"CQ").hoists, {});
        QString error;
        QVERIFY(!hoistpicture::save(layout, Format::Png, path, &error));
        QVERIFY(error.contains(path));
        QVERIFY(!QFileInfo::exists(path));
        // Listing the whole folder also catches a subfolder made on the way or a leftover under
        // another name.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

QTEST_MAIN(HoistPictureTest)
#include "test_hoistpicture.moc"
