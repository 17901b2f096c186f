// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares.
#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>

// The main window's client area: it paints the background from its wash
// (backgroundBrush) where it is exposed, and keeps none of its pixels. Its
// palette's window brush stays a picture brush, one pixel of the background's
// top-left corner, because the style draws the controls' outlines from the
// kind of that brush; a control that fills with it gets what it got from the
// picture at its own top-left, the background's white corner.
class BackgroundArea : public QWidget
{
public:
    explicit BackgroundArea(QWidget *parent);

    // `handler` is told the region of every paint, once painted (in the
    // area's own coordinates); lastPainted() is the latest.
    void whenPainted(std::function<void(const QRegion &)> handler);
    QRegion lastPainted() const { return painted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(const QRegion &)> paintedHandler;
    QRegion painted;
};
