// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/flashcards.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "ui/hoistpicture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace classroom {

namespace {

// In points.
constexpr double markBand = 18;   // around the grid, where the cut marks stand
// Has to stay below markBand: with 18 and 12 a mark begins 6 points inside the page area.
constexpr double markLength = 12; // of a cut mark
constexpr double cardPadding = 10;
constexpr double numberHeight = 12;
constexpr double numberPoints = 7;

} // namespace

bool FlashCards::validPerPage(int perPage)
{
    return std::any_of(grids.begin(), grids.end(),
                       [&](const Grid &g) { return g.perPage == perPage; });
}

// Within the parentheses `perPage` is the parameter, which hides the member of that name. A count
// that no grid offers becomes the default.
FlashCards::FlashCards(const training::Exercise &exercise, int perPage)
    : exercise(exercise), perPage(validPerPage(perPage) ? perPage : defaultPerPage)
{
}

QString FlashCards::title() const
{
    return QStringLiteral("Карточки: ") + exercise.title;
}

int FlashCards::sheetCount() const
{
    // Rounds up: 10 cards at 8 a sheet need 2 sheets. No cards still give one. paintPage() takes
    // two pages, front and back, for each sheet.
    return qMax(1, (cardCount() + perPage - 1) / perPage);
}

FlashCards::Grid FlashCards::gridFor(const QSizeF &area) const
{
    Grid grid = grids.front();
    for (const Grid &g : grids)
        if (g.perPage == perPage)
            grid = g;
    // On a lying page columns and rows change places; their product, the cards per sheet, stays
    // the same.
    if (area.width() > area.height())
        std::swap(grid.columns, grid.rows);
    return grid;
}

QRectF FlashCards::cardBox(const QSizeF &area, int slot, bool back) const
{
    const Grid grid = gridFor(area);
    const double w = (area.width() - 2 * markBand) / grid.columns;
    const double h = (area.height() - 2 * markBand) / grid.rows;
    int column = slot % grid.columns;
    const int row = slot / grid.columns;
    // The back is mirrored left to right, so that a card's answer lies behind its question when
    // the sheet is turned about its upright edge. With three columns, slot 0 is in column 0 on the
    // front and column 2 on the back; the row does not change.
    if (back)
        column = grid.columns - 1 - column;
    return QRectF(markBand + column * w, markBand + row * h, w, h);
}

// `answer` matters only to a hoist, which shows its letters on the answer side and no captions on
// the question side.
void FlashCards::paintSide(QPainter &painter, const QRectF &box, const training::Card &card,
                           training::Side side, bool answer) const
{
    // The bottom gives up numberHeight more than the other edges, for the card number that
    // paintPage() draws there.
    const QRectF inner =
        box.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding - numberHeight);
    switch (side) {
    case training::Side::Flag: {
        // An index outside the catalogue leaves the side blank; paintPage() still prints the
        // card's number.
        if (card.flag < 0 || card.flag >= flagCount)
            return;
        const QSizeF size = QSizeF(flagEntry(card.flag).pictureSize)
                                .scaled(inner.size() * 0.8, Qt::KeepAspectRatio);
        const QRectF flagBox(inner.center() - QPointF(size.width(), size.height()) / 2, size);
        QSvgRenderer(flagEntry(card.flag).picture).render(&painter, flagBox);
        break;
    }
    case training::Side::Hoist: {
        spelling::Hoist h{card.code, hoist::hoistOf(card.code)};
        const hoistpicture::Captions captions =
            answer ? hoistpicture::Captions::Letters : hoistpicture::Captions::None;
        hoistpicture::Layout layout =
            hoistpicture::layOut({h}, {Qt::Vertical, captions, int(inner.height())});
        // The first layout fills the height. If it comes out too wide, the height is cut in the
        // same ratio: 200 high and 150 wide in a box 100 wide is laid out again at 133.
        if (layout.size.width() > inner.width())
            layout = hoistpicture::layOut(
                {h}, {Qt::Vertical, captions,
                      int(inner.height() * inner.width() / layout.size.width())});
        // The shift has to be undone, or the number and the cards drawn after this one would move
        // with it.
        painter.save();
        painter.translate(inner.center() - QPointF(layout.size.width(), layout.size.height()) / 2);
        hoistpicture::paint(painter, layout);
        painter.restore();
        break;
    }
    case training::Side::Label:
        drawFitted(painter, inner, card.label, Qt::AlignCenter, inner.height() * 0.25,
                   inner.height() * 0.05, true);
        break;
    case training::Side::Meaning:
        drawFitted(painter, inner, card.meaning, Qt::AlignCenter, inner.height() * 0.12,
                   inner.height() * 0.03);
        break;
    case training::Side::Keyed:
    case training::Side::Code:
    case training::Side::Sound:
    case training::Side::Light:
    case training::Side::SoundAndLight:
        // On paper the Morse is written out.
        drawFitted(painter, inner, training::shownText(card, side), Qt::AlignCenter,
                   inner.height() * 0.25, inner.height() * 0.05, true);
        break;
    }
}

void FlashCards::paintPage(QPainter &painter, int page, const QSizeF &area) const
{
    // Pages come in pairs, even for a front and odd for its back. At 8 cards a sheet, page 5 is
    // the back of the third sheet and begins with card 16, counted from 0.
    const bool back = page % 2 == 1;
    const int first = (page / 2) * perPage;
    const Grid grid = gridFor(area);
    painter.setRenderHint(QPainter::Antialiasing);

    // Cut marks on the lines between cards, outside the grid, the same on
    // both sides so that either can be cut.
    painter.setPen(QPen(Qt::black, 0.5));
    const QRectF whole(markBand, markBand, area.width() - 2 * markBand,
                       area.height() - 2 * markBand);
    // One line more than there are columns, since both outer edges are cut too; the rows below do
    // the same.
    for (int c = 0; c <= grid.columns; ++c) {
        const double x = whole.left() + c * whole.width() / grid.columns;
        painter.drawLine(QPointF(x, whole.top() - markLength), QPointF(x, whole.top() - 2));
        painter.drawLine(QPointF(x, whole.bottom() + 2), QPointF(x, whole.bottom() + markLength));
    }
    for (int r = 0; r <= grid.rows; ++r) {
        const double y = whole.top() + r * whole.height() / grid.rows;
        painter.drawLine(QPointF(whole.left() - markLength, y), QPointF(whole.left() - 2, y));
        painter.drawLine(QPointF(whole.right() + 2, y), QPointF(whole.right() + markLength, y));
    }

    // The last sheet may be partly filled, so the loop also stops at the last card. Its back has
    // the same cards in the mirrored places.
    for (int slot = 0; slot < perPage && first + slot < cardCount(); ++slot) {
        const int n = first + slot;
        const QRectF box = cardBox(area, slot, back);
        const training::Card &card = exercise.card(n);
        painter.setPen(Qt::black);
        paintSide(painter, box, card, back ? exercise.answer : exercise.question, back);
        // Lies exactly in the strip paintSide() leaves free, from 22 to 10 points above the card's
        // lower edge. `n` does not depend on the side, so question and answer carry the same
        // number.
        drawFitted(painter,
                   QRectF(box.left(), box.bottom() - cardPadding - numberHeight, box.width(),
                          numberHeight),
                   cardNumber(n), Qt::AlignHCenter | Qt::AlignBottom, numberPoints, numberPoints);
    }
}

} // namespace classroom
