// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/flagchart.h"

#include "core/decoder.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"

#include <QPainter>
#include <QSvgRenderer>

namespace classroom {

namespace {

// Flag index of the fourth substitute, a navy flag that no signal of the
// Code flies.
constexpr int fourthSubstitute = hoist::firstSubstitute + hoist::substituteCount;
constexpr double headerShare = 0.045; // of the page's height, for the title
constexpr double cellPadding = 0.06;  // of a cell's width
constexpr double flagShare = 0.5;     // of a cell's width

} // namespace

// The decoder lives only as long as this constructor. The texts are kept in `meanings`, so
// painting does not go back to it.
FlagChart::FlagChart(const QString &dataFolder)
{
    const Decoder decoder(dataFolder, QStringLiteral(" "));
    for (int flag = 0; flag <= lastLetterFlag; ++flag) {
        const Resolution r = decoder.decode(flagEntry(flag).selectorItem);
        // A letter that is not found gets no entry; meaning() then gives an empty string and
        // paintPage() draws no text. simplified() folds line breaks and runs of spaces into single
        // spaces.
        if (r.found)
            meanings.insert(flag, r.text.simplified());
    }
}

QList<int> FlagChart::flags()
{
    QList<int> all;
    for (int flag = 0; flag < flagCount; ++flag)
        if (flag != fourthSubstitute)
            all.append(flag);
    // Past the flag left out, a position in this list is no longer the flag's index, which is why
    // cells() stores the index in Cell::flag.
    return all;
}

QString FlagChart::title() const
{
    return QStringLiteral("Флаги Международного свода сигналов");
}

QList<FlagChart::Cell> FlagChart::cells(const QSizeF &area)
{
    const QList<int> shown = flags();
    // Five across on an upright page, eight on a lying one.
    const bool upright = area.height() >= area.width();
    const int columns = upright ? 5 : 8;
    // Rounds up: 40 flags take 8 rows of five, 41 would take 9.
    const int rows = int((shown.size() + columns - 1) / columns);
    const double top = area.height() * headerShare;
    const double w = area.width() / columns;
    // The rows share what the title leaves of the height, so the cells reach the bottom of the
    // page.
    const double h = (area.height() - top) / rows;
    QList<Cell> result;
    for (int i = 0; i < shown.size(); ++i) {
        Cell cell;
        cell.flag = shown[i];
        // Cells fill row by row: with five columns, position 7 lands in column 2 of row 1, both
        // counted from 0.
        cell.box = QRectF((i % columns) * w, top + (i / columns) * h, w, h);
        // The padding is a share of the width on all four sides, so the margins are equal even
        // when a cell is not square.
        const QRectF inner =
            cell.box.adjusted(w * cellPadding, w * cellPadding, -w * cellPadding, -w * cellPadding);
        const QSize picture = flagEntry(cell.flag).pictureSize;
        // For a cell 100 points wide the padding takes 6 on each side, 88 remain and the flag gets
        // 44.
        const double flagWidth = inner.width() * flagShare;
        cell.flagBox = QRectF(inner.topLeft(),
                              QSizeF(flagWidth, flagWidth * picture.height() / picture.width()));
        // A letter flag sets where the text below begins, so that rows line up.
        const QSize letter = flagEntry(0).pictureSize;
        const double flagRow = flagWidth * letter.height() / letter.width();
        cell.nameBox = QRectF(cell.flagBox.right() + w * cellPadding, inner.top(),
                              inner.right() - cell.flagBox.right() - w * cellPadding, flagRow);
        cell.meaningBox =
            QRectF(inner.left(), inner.top() + flagRow + w * cellPadding, inner.width(),
                   inner.bottom() - inner.top() - flagRow - w * cellPadding);
        result.append(cell);
    }
    return result;
}

// The page number is ignored because pageCount() is always 1.
void FlagChart::paintPage(QPainter &painter, int, const QSizeF &area) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    const double titlePoints = area.height() * headerShare * 0.5;
    drawFitted(painter, QRectF(0, 0, area.width(), area.height() * headerShare), title(),
               Qt::AlignHCenter | Qt::AlignTop, titlePoints, titlePoints / 2, true);
    const QPen rule(QColor(0xA0, 0xA0, 0xA0), 0.5);
    for (const Cell &cell : cells(area)) {
        painter.setPen(rule);
        painter.drawRect(cell.box);
        QSvgRenderer(flagEntry(cell.flag).picture).render(&painter, cell.flagBox);
        // Back to black, or the texts would be drawn in the grey of the cell borders.
        painter.setPen(Qt::black);
        const FlagEntry &entry = flagEntry(cell.flag);
        const double h = cell.nameBox.height();
        // A one-character selector item is the letter or figure itself: it gets the upper 60% of
        // the name box and the name the rest. Other flags have the whole box for the name.
        if (entry.selectorItem.size() == 1) {
            const QRectF letterBox(cell.nameBox.topLeft(), QSizeF(cell.nameBox.width(), h * 0.6));
            drawFitted(painter, letterBox, entry.selectorItem, Qt::AlignLeft | Qt::AlignTop,
                       h * 0.55, h * 0.3, true);
            drawFitted(painter, cell.nameBox.adjusted(0, h * 0.6, 0, 0), entry.name.trimmed(),
                       Qt::AlignLeft | Qt::AlignTop, h * 0.3, h * 0.15);
        } else {
            drawFitted(painter, cell.nameBox, entry.name.trimmed(), Qt::AlignLeft | Qt::AlignTop,
                       h * 0.3, h * 0.15, true);
        }
        const QString text = meaning(cell.flag);
        if (!text.isEmpty())
            drawFitted(painter, cell.meaningBox, text, Qt::AlignLeft | Qt::AlignTop,
                       cell.meaningBox.height() * 0.2, cell.meaningBox.height() * 0.05);
    }
}

} // namespace classroom
