// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/flagcatalogue.h"

#include <QPixmap>
#include <QString>

#include <array>

class QLabel;

// The three picture slots of the main window: slot n shows the n-th flag of a
// signal, and all three serve the flag show.
struct PictureSlots
{
    QLabel *Picture1;
    QLabel *Picture2;
    QLabel *Picture3;
};

// Removes the pictures from the slots; their tooltips stay.
void clearPictureSlots(const PictureSlots &flagSlots);

// The flag catalogue as the picture slots show it: picture and spoken name of
// every flag index. The pictures are drawn on first use, so that start-up
// draws none of them.
class FlagPictures
{
public:
    FlagPictures();

    struct CatalogueElement
    {
        QPixmap Picture;
        QString ToolTipText;
    };
    // Flag i, 0 <= i < flagCount.
    const CatalogueElement &Picture6(int i);

    // The slot shows flag i's picture / takes its name as tooltip; an index
    // outside the catalogue changes nothing.
    void showFlagPicture(QLabel *slot, int i);
    void showFlagName(QLabel *slot, int i);

private:
    std::array<CatalogueElement, flagCount> catalogue;
};
