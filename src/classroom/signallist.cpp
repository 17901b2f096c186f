// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/signallist.h"

#include "core/dataset.h"
#include "core/fieldreader.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "training/cards.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

namespace classroom {

namespace {

// In points.
constexpr double headPoints = 12;
constexpr double headHeight = 24;
constexpr double footPoints = 8;
constexpr double footHeight = 16;
constexpr double textPoints = 9;
constexpr double codeWidth = 40;
constexpr double smallFlagWidth = 16;
constexpr double smallFlagGap = 2;
constexpr double rowPadding = 3;
constexpr int longestHoist = 5;
// Five flags of 16 points with 2-point gaps, plus 6 points before the meaning: 5 * 18 + 6 = 96.
constexpr double hoistWidth = longestHoist * (smallFlagWidth + smallFlagGap) + 6;

// Between an item's number and its text in a table file.
const QString itemDash = QStringLiteral(" — ");

// The meaning column starts at 40 + 96 = 136 points. Both pages() and paintPage() take it from
// here, so text is measured at the width it is drawn in.
double meaningLeft()
{
    return codeWidth + hoistWidth;
}

} // namespace

SignalList::SignalList(const QString &heading, const QList<Entry> &entries)
    : heading(heading), list(entries)
{
}

// Looks among the subsections first, then the supplement tables; the two kinds of file are read
// differently but end as the same entries.
std::optional<SignalList> SignalList::subsection(const QString &dataFolder, const QString &name)
{
    for (const dataset::Subsection &s : dataset::subsections) {
        if (QString(s.file).remove(QStringLiteral(".txt")) != name)
            continue;
        QList<Entry> entries;
        for (const training::Card &card :
             training::readSubsection(QDir(dataFolder).filePath(s.file), 0))
            entries.append({card.code, card.meaning});
        return SignalList(s.heading, entries);
    }
    for (const dataset::SupplementTable &t : dataset::supplementTables) {
        if (QString(t.file).remove(QStringLiteral(".txt")) != name)
            continue;
        // A title, then items "N — text", one a field.
        const QStringList fields =
            tableText(QDir(dataFolder).filePath(t.file)).split(QStringLiteral("\r\n"));
        QList<Entry> entries;
        // The first field is the title and is skipped here.
        for (const QString &field : fields.mid(1)) {
            // For "12 — text" the dash is found at 2, giving the code "12" and, past the three
            // characters of the separator, the meaning "text".
            const qsizetype dash = field.indexOf(itemDash);
            const QString number = field.left(dash).trimmed();
            // Without a separator indexOf() gives -1 and left() returns the whole field, so the
            // test on `dash` is what rejects it. A field whose number yields no hoist is dropped
            // as well.
            if (dash > 0 && !hoist::hoistOf(number).isEmpty())
                entries.append({number, field.mid(dash + itemDash.size()).trimmed()});
        }
        const QString title = fields.value(0).trimmed();
        // A blank first field falls back to a title made from the table's name.
        return SignalList(title.isEmpty() ? QStringLiteral("Таблица ") + t.name : title, entries);
    }
    return std::nullopt;
}

QStringList SignalList::subsectionNames()
{
    QStringList names;
    for (const dataset::Subsection &s : dataset::subsections)
        names.append(QString(s.file).remove(QStringLiteral(".txt")) + QStringLiteral("  ") +
                     s.heading);
    for (const dataset::SupplementTable &t : dataset::supplementTables)
        names.append(QString(t.file).remove(QStringLiteral(".txt")) + QStringLiteral("  Таблица ") +
                     t.name);
    return names;
}

// Stacks the rows downwards and breaks before one that would enter the foot. pageCount() and
// paintPage() both rely on this, so they agree as long as they are given the same area. The result
// starts with one empty page, so an empty list still prints its heading and foot.
QList<QList<SignalList::Row>> SignalList::pages(const QSizeF &area) const
{
    QList<QList<Row>> result{{}};
    const double top = headHeight;
    const double bottom = area.height() - footHeight;
    const double width = area.width() - meaningLeft();
    double y = top;
    for (int i = 0; i < list.size(); ++i) {
        const double text = wrappedHeight(list[i].meaning, width, textPoints);
        // The picture of entry 0 sets the least row height, whatever flags the row's own hoist
        // has.
        const QSize letter = flagEntry(0).pictureSize;
        const double flagHeight = smallFlagWidth * letter.height() / letter.width();
        const double height = qMax(text, flagHeight) + 2 * rowPadding;
        // On an area 800 points high rows run from 24 to 784. A row too tall for any page is
        // placed on an empty one rather than starting pages forever.
        if (y + height > bottom && !result.last().isEmpty()) {
            result.append(QList<Row>());
            y = top;
        }
        result.last().append({i, QRectF(0, y, area.width(), height)});
        y += height;
    }
    return result;
}

// `page` counts from zero, so page 0 of 3 reads as 1 of 3.
QString SignalList::pageFoot(int page, int pages)
{
    return QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages);
}

int SignalList::pageCount(const QSizeF &area) const
{
    return int(pages(area).size());
}

void SignalList::paintPage(QPainter &painter, int page, const QSizeF &area) const
{
    // The rows are laid out again on each call because none are kept between pages; a page outside
    // the result paints nothing.
    const QList<QList<Row>> all = pages(area);
    if (page < 0 || page >= all.size())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    drawFitted(painter, QRectF(0, 0, area.width(), headHeight), heading,
               Qt::AlignLeft | Qt::AlignTop, headPoints, headPoints / 2, true);
    // The foot starts 4 points below the limit for rows, to keep it clear of the last rule.
    drawFitted(painter, QRectF(0, area.height() - footHeight + 4, area.width(), footHeight),
               pageFoot(page, int(all.size())), Qt::AlignHCenter | Qt::AlignTop, footPoints,
               footPoints);
    const QPen rule(QColor(0xB0, 0xB0, 0xB0), 0.4);
    const double width = area.width() - meaningLeft();
    for (const Row &row : all[page]) {
        const Entry &entry = list[row.entry];
        const double y = row.box.top() + rowPadding;
        // Set again for each row, since the previous one ended with the grey pen of its rule.
        painter.setPen(Qt::black);
        drawFitted(painter, QRectF(0, y, codeWidth, row.box.height()), entry.code,
                   Qt::AlignLeft | Qt::AlignTop, textPoints, textPoints, true);
        double x = codeWidth;
        for (int flag : hoist::hoistOf(entry.code)) {
            const QSize size = flagEntry(flag).pictureSize;
            // The width is fixed and the height follows the picture's own proportions, so flags of
            // other shapes are not distorted.
            const QRectF box(x, y, smallFlagWidth, smallFlagWidth * size.height() / size.width());
            QSvgRenderer(flagEntry(flag).picture).render(&painter, box);
            x += smallFlagWidth + smallFlagGap;
        }
        // Largest and smallest size are the same, so the text is never shrunk and takes the height
        // pages() measured for it.
        drawFitted(painter, QRectF(meaningLeft(), y, width, row.box.height()), entry.meaning,
                   Qt::AlignLeft | Qt::AlignTop, textPoints, textPoints);
        painter.setPen(rule);
        painter.drawLine(row.box.bottomLeft(), row.box.bottomRight());
    }
}

} // namespace classroom
