// SPDX-License-Identifier: GPL-3.0-or-later
// classroom: hoists from text, and printing: the flag chart, flash cards, signal lists.
#pragma once

#include "classroom/printout.h"
#include "ui/hoistpicture.h"

#include <QList>

namespace classroom {

// A spelt text's hoists on one page, as large as the page allows, the text
// above them: for the board or a handout.
class HoistSheet : public Printout
{
public:
    HoistSheet(const QList<spelling::Hoist> &hoists, const hoistpicture::Options &options);

    QString title() const override;
    int pageCount(const QSizeF &) const override { return 1; }
    void paintPage(QPainter &painter, int page, const QSizeF &area) const override;

private:
    QList<spelling::Hoist> hoists;
    hoistpicture::Options options;
};

} // namespace classroom
