// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QLabel>

// What screen readers are told about the program's own widgets: a
// ClickableLabel is a button whose press action is a whole click; a
// PictureSlot is a picture named by the flag it shows. Safe to call more than
// once; the widgets call it themselves.
void installAccessibleInterfaces();

// A picture slot of the main window: focusable, so that a screen reader can
// reach it, and named by the flag it shows.
class PictureSlot : public QLabel
{
    Q_OBJECT

public:
    explicit PictureSlot(QWidget *parent = nullptr);

    // The accessible name of a slot that shows no flag.
    static QString emptyName();
};
