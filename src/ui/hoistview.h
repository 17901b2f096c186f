// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QList>
#include <QWidget>

// Draws a hoist: flags from the catalogue, one under another, as they fly.
// With labels on, each flag's selector text stands to its right ("C",
// "1 заменяющий"); a quiz that must not give the answer away leaves them off.
class HoistView : public QWidget
{
    Q_OBJECT

public:
    explicit HoistView(QWidget *parent = nullptr);

    // Catalogue indexes from the top down; indexes outside the catalogue are
    // left out.
    void setFlags(const QList<int> &flags);
    // The hoist of a code of capital letters and digits (see hoist::hoistOf).
    void setCode(const QString &code);
    QList<int> flags() const { return shown; }

    void setLabelsShown(bool on);
    bool labelsShown() const { return labels; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void hoistChanged();

    QList<int> shown;
    bool labels = false;
};
