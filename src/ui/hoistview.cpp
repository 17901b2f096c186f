// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hoistview.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "ui/pictures.h"

#include <QPainter>
#include <QStringList>

namespace {

constexpr int flagGap = 4;  // between two flags of the hoist, like the halyard's spacing
constexpr int labelGap = 8; // between a flag and its label
// Also fixes the label column: labels start at 70 + 8 = 78, whatever the width of the flag beside
// them.
constexpr int flagWidth = 70;

} // namespace

HoistView::HoistView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Order and repeated flags are kept. Dropping bad indexes here is what lets the measuring and
// painting code look up entries unchecked.
void HoistView::setFlags(const QList<int> &flags)
{
    shown.clear();
    for (int index : flags)
        if (index >= 0 && index < flagCount)
            shown.append(index);
    hoistChanged();
}

void HoistView::setCode(const QString &code)
{
    setFlags(hoist::hoistOf(code));
}

void HoistView::setLabelsShown(bool on)
{
    labels = on;
    hoistChanged();
}

// Both setters end here. The size policy is fixed, so the layout has to ask for the size hint
// again, and the accessible name is the only text a screen reader gets for the drawn flags.
void HoistView::hoistChanged()
{
    QStringList names;
    for (int index : shown)
        names.append(flagCaption(index));
    setAccessibleName(names.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

QSize HoistView::sizeHint() const
{
    int height = 0;
    int labelWidth = 0;
    for (int index : shown) {
        height += flagEntry(index).pictureSize.height() + flagGap;
        if (labels)
            labelWidth =
                qMax(labelWidth, fontMetrics().horizontalAdvance(flagEntry(index).selectorItem));
    }
    const int width = flagWidth + (labelWidth > 0 ? labelGap + labelWidth : 0);
    // Takes off the gap after the last flag; an empty hoist would come to -4, hence the lower
    // bound of 0.
    return QSize(width, qMax(0, height - flagGap));
}

QSize HoistView::minimumSizeHint() const
{
    return sizeHint();
}

// Steps down by the same height and gap as sizeHint(); the two must change together, or the lowest
// flags are cut off.
void HoistView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    int y = 0;
    for (int index : shown) {
        const FlagEntry &entry = flagEntry(index);
        // Rendered for the screen's pixel ratio to stay sharp, while positions stay in logical
        // pixels.
        const QPixmap picture = renderFlag(index, devicePixelRatioF());
        painter.drawPixmap(0, y, picture);
        if (labels) {
            const QRect label(flagWidth + labelGap, y, width() - flagWidth - labelGap,
                              entry.pictureSize.height());
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, entry.selectorItem);
        }
        y += entry.pictureSize.height() + flagGap;
    }
}
