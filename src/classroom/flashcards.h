// SPDX-License-Identifier: GPL-3.0-or-later
// classroom: hoists from text, and printing: the flag chart, flash cards, signal lists.
#pragma once

#include "classroom/printout.h"
#include "training/cards.h"

#include <QList>
#include <QRectF>

#include <array>

namespace classroom {

// Flash cards of a trainer's exercise, printed both sides: each sheet is a
// page of fronts (what the exercise asks) followed by a page of backs (the
// answer), the backs mirrored left for right so that, printed two-sided and
// turned over the long edge, each falls behind its front. Cut marks stand
// outside the grid at every line between cards; every card bears its number
// on both sides.
class FlashCards : public Printout
{
public:
    struct Grid
    {
        int perPage;
        int columns;
        int rows;
    };
    // The numbers of cards a page may hold and how they stand on an upright
    // page (columns and rows swap on a lying one).
    static constexpr std::array<Grid, 8> grids{
        {{1, 1, 1}, {2, 1, 2}, {4, 2, 2}, {6, 2, 3}, {8, 2, 4}, {9, 3, 3}, {12, 3, 4}, {16, 4, 4}}};
    static constexpr int defaultPerPage = 8;
    static bool validPerPage(int perPage);

    // `perPage` must be one of grids.
    FlashCards(const training::Exercise &exercise, int perPage);

    // Where card `slot` (0 .. perPage-1) of a sheet stands on the front page
    // or on the back page of `area` points.
    QRectF cardBox(const QSizeF &area, int slot, bool back) const;
    int sheetCount() const;
    int cardCount() const { return int(exercise.deck.size()); }
    static QString cardNumber(int card) { return QStringLiteral("№ %1").arg(card + 1); }

    QString title() const override;
    int pageCount(const QSizeF &) const override { return 2 * sheetCount(); }
    void paintPage(QPainter &painter, int page, const QSizeF &area) const override;

private:
    Grid gridFor(const QSizeF &area) const;
    void paintSide(QPainter &painter, const QRectF &box, const training::Card &card,
                   training::Side side, bool answer) const;

    training::Exercise exercise;
    int perPage;
};

} // namespace classroom
