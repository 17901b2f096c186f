// SPDX-License-Identifier: GPL-3.0-or-later
#include "flagsamples.h"

#include "core/flagcatalogue.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

namespace flagsamples {

namespace {

// Each catalogue pixel becomes 8 by 8 pixels in the rendered master.
constexpr int masterScale = 8;
constexpr int neighbourhood = 4; // catalogue pixels across that must be of one colour

// Reads the README anew on each call. With an empty palette no colour matches.
bool inPalette(const QColor &c)
{
    const QList<QColor> colours = palette();
    return std::any_of(colours.begin(), colours.end(),
                       [&](const QColor &p) { return sameColour(p, c); });
}

} // namespace

QList<QColor> palette()
{
    QFile readme(QStringLiteral(KRYU71_SOURCE_DIR "/assets/flags/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    QList<QColor> colours;
    const QString text = QString::fromUtf8(readme.readAll());
    for (const QString &line : text.split(u'\n')) {
        if (!line.startsWith(QStringLiteral("Палитра")))
            continue;
        // The outline's colour comes after the word «контур»; it is no field's.
        const QString fields = line.left(line.indexOf(QStringLiteral("контур")));
        // Without «контур» in the line, indexOf gives -1 and left(-1) keeps the whole line. A
        // colour counts when it stands in backticks with six hex digits.
        static const QRegularExpression hex(QStringLiteral("`(#[0-9A-Fa-f]{6})`"));
        for (const QRegularExpressionMatch &m : hex.globalMatch(fields))
            colours.append(QColor(m.captured(1)));
    }
    return colours;
}

bool sameColour(const QColor &a, const QColor &b)
{
    // Both colours must be nearly opaque, so a transparent pixel matches nothing, whatever its
    // channels hold. With a tolerance of 24, red 100 matches 124 but not 125.
    return a.alpha() > 200 && b.alpha() > 200 && std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Renders the master, sorts grid points by their distance from the centre and takes the first with
// uniform surroundings. If none qualifies, the returned colour is invalid, which checkFlag tests
// for.
FieldSample fieldSample(int flag)
{
    const FlagEntry &entry = flagEntry(flag);
    const QSize size = entry.pictureSize * masterScale;
    QImage master(size, QImage::Format_ARGB32);
    master.fill(Qt::transparent);
    {
        QPainter painter(&master);
        QSvgRenderer(entry.picture).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // Half the square's side: 4 * 8 / 2 = 16 master pixels. Keeping candidates that far from the
    // edges keeps every pixel read around them inside the image. The grid has one point per
    // catalogue pixel.
    const int n = neighbourhood * masterScale / 2;
    QList<QPoint> candidates;
    for (int y = n; y < size.height() - n; y += masterScale)
        for (int x = n; x < size.width() - n; x += masterScale)
            candidates.append(QPoint(x, y));
    const QPoint centre(size.width() / 2, size.height() / 2);
    std::sort(candidates.begin(), candidates.end(), [&](const QPoint &a, const QPoint &b) {
        return (a - centre).manhattanLength() < (b - centre).manhattanLength();
    });
    for (const QPoint &p : candidates) {
        const QColor colour = master.pixelColor(p);
        if (!inPalette(colour))
            continue;
        bool uniform = true;
        // Reads every second pixel from -16 to 16 both ways. They must equal the middle one
        // exactly, which rejects blended edges; the tolerance applies to the palette alone.
        for (int dy = -n; dy <= n && uniform; dy += 2)
            for (int dx = -n; dx <= n && uniform; dx += 2)
                uniform = master.pixelColor(p + QPoint(dx, dy)) == colour;
        if (uniform)
            return {QPointF(double(p.x()) / size.width(), double(p.y()) / size.height()), colour};
    }
    return {};
}

QString checkFlag(const QImage &picture, const QRectF &rect, int flag)
{
    const FieldSample sample = fieldSample(flag);
    if (!sample.colour.isValid())
        return QStringLiteral("no field found in the master of flag %1").arg(flag);
    if (!inPalette(sample.colour))
        return QStringLiteral("flag %1: the master's %2 is no palette colour")
            .arg(flag)
            .arg(sample.colour.name());
    // The sample is a fraction of the flag, so it fits a rect of any size: 0.5, 0.25 in a 40 by 40
    // rect at 10,20 is pixel 30,30.
    const QPoint at =
        (rect.topLeft() + QPointF(sample.at.x() * rect.width(), sample.at.y() * rect.height()))
            .toPoint();
    const QColor found = picture.pixelColor(at);
    if (!sameColour(found, sample.colour))
        return QStringLiteral("flag %1 (%2) at %3,%4: %5 where the master has %6")
            .arg(flag)
            .arg(flagEntry(flag).selectorItem)
            .arg(at.x())
            .arg(at.y())
            .arg(found.name(), sample.colour.name());
    return {};
}

} // namespace flagsamples
