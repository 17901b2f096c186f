// SPDX-License-Identifier: GPL-3.0-or-later
// Renders one SVG picture into a PNG of a given size, for pictures the build
// needs as bitmaps (the icon theme's fixed sizes, pre-rendered window pictures).
//   svgtopng [--crop=WxH] [--indexed] [--prepared] SVG SIZE OUTPUT [PIXEL_RATIO]
// SIZE is N (a square) or WxH in device-independent pixels; the PNG holds
// SIZE times PIXEL_RATIO (default 1) real pixels. The picture is scaled to fill
// the size; a transparent background stays transparent. --crop keeps only the
// top-left WxH of it (what a window shows of a larger picture); --indexed
// stores a picture of at most 256 colours with a colour table, when that gives
// back exactly the same pixels; --prepared writes the pixels as they lie in
// memory (core/preparedimage.h) instead of a PNG, for start-up to point at.
#include "core/preparedimage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSaveFile>
#include <QSize>
#include <QStringList>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

namespace {

// The largest edge accepted, so that a typing slip cannot ask for gigabytes.
constexpr int greatestEdge = 8192;

bool parseSize(const QString &text, QSize &size)
{
    const QStringList parts = text.split(u'x');
    if (parts.size() > 2)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts.first().toInt(&widthOk);
    const int height = parts.size() == 2 ? parts.last().toInt(&heightOk) : width;
    if (parts.size() == 1)
        heightOk = widthOk;
    size = QSize(width, height);
    return widthOk && heightOk && width > 0 && height > 0;
}

// The same pixels with a table of their colours, when there are at most 256 of
// them; else the picture as it is.
QImage withColourTable(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> indexOf;
    QList<QRgb> table;
    QImage indexed(image.size(), QImage::Format_Indexed8);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            auto found = indexOf.constFind(line[x]);
            if (found == indexOf.constEnd()) {
                if (table.size() == 256)
                    return picture;
                found = indexOf.insert(line[x], int(table.size()));
                table.append(line[x]);
            }
            out[x] = uchar(*found);
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "svgtopng: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Rendering needs no screen; a build machine often has none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    QSize crop;
    bool indexed = false;
    bool prepared = false;
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--indexed"))
            indexed = true;
        else if (option == QLatin1String("--prepared"))
            prepared = true;
        else if (!option.startsWith(QLatin1String("--crop=")) || !parseSize(option.mid(7), crop))
            return fail(QStringLiteral("unknown option \"%1\"").arg(option));
    }
    if (arguments.size() < 3 || arguments.size() > 4)
        return fail(QStringLiteral(
            "usage: svgtopng [--crop=WxH] [--indexed] [--prepared] SVG SIZE OUTPUT [PIXEL_RATIO]"));

    const QString &svgPath = arguments.at(0);
    QSize size;
    if (!parseSize(arguments.at(1), size))
        return fail(QStringLiteral("size must be N or WxH, got \"%1\"").arg(arguments.at(1)));
    double pixelRatio = 1.0;
    if (arguments.size() == 4) {
        bool ok = false;
        pixelRatio = arguments.at(3).toDouble(&ok);
        if (!ok || !(pixelRatio > 0.0))
            return fail(QStringLiteral("pixel ratio must be a positive number, got \"%1\"")
                            .arg(arguments.at(3)));
    }
    const QSize pixels(int(std::lround(size.width() * pixelRatio)),
                       int(std::lround(size.height() * pixelRatio)));
    if (pixels.width() > greatestEdge || pixels.height() > greatestEdge)
        return fail(QStringLiteral("%1x%2 pixels is more than %3 on an edge")
                        .arg(pixels.width())
                        .arg(pixels.height())
                        .arg(greatestEdge));

    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return fail(QStringLiteral("%1: not a readable SVG picture").arg(svgPath));

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }

    if (crop.isValid()) {
        if (crop.width() > size.width() || crop.height() > size.height())
            return fail(QStringLiteral("the crop is larger than the picture"));
        image = image.copy(0, 0, int(std::lround(crop.width() * pixelRatio)),
                           int(std::lround(crop.height() * pixelRatio)));
    }
    if (indexed)
        image = withColourTable(image);

    const QString &outputPath = arguments.at(2);
    QSaveFile output(outputPath);
    bool written = output.open(QIODevice::WriteOnly);
    if (written && prepared) {
        const QByteArray bytes = preparedImageBytes(image);
        written = !bytes.isEmpty() && output.write(bytes) == bytes.size();
    } else if (written) {
        written = image.save(&output, "PNG");
    }
    if (!written || !output.commit())
        return fail(QStringLiteral("%1: cannot write: %2").arg(outputPath, output.errorString()));
    return 0;
}
