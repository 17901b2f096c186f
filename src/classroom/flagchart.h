// SPDX-License-Identifier: GPL-3.0-or-later
// classroom: hoists from text, and printing: the flag chart, flash cards, signal lists.
#pragma once

#include "classroom/printout.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

namespace classroom {

// The flags of the Code on one page: the letters, the numeral pennants, the
// answering pennant and the three substitutes, each with its letter or
// figure and spoken name, and a letter with its meaning as a single-letter
// signal.
class FlagChart : public Printout
{
public:
    // The meanings come from the signal files of `dataFolder`; a letter whose
    // meaning cannot be read is shown without one.
    explicit FlagChart(const QString &dataFolder);

    struct Cell
    {
        int flag = -1;
        QRectF box;     // the whole cell
        QRectF flagBox; // where the flag is drawn
        QRectF nameBox; // letter and spoken name
        QRectF meaningBox;
    };
    // The flags the chart shows, in its order.
    static QList<int> flags();
    // Where each flag goes on a page of `area` points.
    static QList<Cell> cells(const QSizeF &area);

    QString meaning(int flag) const { return meanings.value(flag); }

    QString title() const override;
    int pageCount(const QSizeF &) const override { return 1; }
    void paintPage(QPainter &painter, int page, const QSizeF &area) const override;

private:
    QHash<int, QString> meanings;
};

} // namespace classroom
