// SPDX-License-Identifier: GPL-3.0-or-later
// classroom: hoists from text, and printing: the flag chart, flash cards, signal lists.
#pragma once

#include "classroom/printout.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace classroom {

// A list of signals for a lesson: each signal's code, its hoist as small
// flags and its meaning, a row a signal, over as many pages as it takes; the
// heading and the page's number on every page.
class SignalList : public Printout
{
public:
    struct Entry
    {
        QString code;
        QString meaning;
    };
    SignalList(const QString &heading, const QList<Entry> &entries);

    // The list of a subsection or a supplement table by its file's name
    // without ".txt" ("or1", "mr2", "tabl2"): a table's items are listed with
    // their numbers as codes, under the table's own title. Nothing for a name
    // no subsection or table has.
    static std::optional<SignalList> subsection(const QString &dataFolder, const QString &name);
    // The names subsection() knows, with their headings, a line each.
    static QStringList subsectionNames();

    struct Row
    {
        int entry = 0;
        QRectF box;
    };
    // The rows on each page of `area` points.
    QList<QList<Row>> pages(const QSizeF &area) const;
    const QList<Entry> &entries() const { return list; }
    static QString pageFoot(int page, int pages);

    QString title() const override { return heading; }
    int pageCount(const QSizeF &area) const override;
    void paintPage(QPainter &painter, int page, const QSizeF &area) const override;

private:
    QString heading;
    QList<Entry> list;
};

} // namespace classroom
