// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/flagpictures.h"

#include "core/flagcatalogue.h"
#include "ui/accessibility.h"
#include "ui/pictures.h"

#include <QLabel>

// Flag names are filled in at construction, while each picture waits until Picture6 is first asked
// for its index; the slot functions read both through it.
FlagPictures::FlagPictures()
{
    for (int i = 0; i < flagCount; ++i)
        catalogue[std::size_t(i)].ToolTipText = flagEntry(i).name;
}

const FlagPictures::CatalogueElement &FlagPictures::Picture6(int i)
{
    CatalogueElement &element = catalogue.at(std::size_t(i));
    // A null pixmap marks a flag not drawn yet. Once drawn, it is kept at the pixel ratio of that
    // first call.
    if (element.Picture.isNull())
        element.Picture = renderFlag(i, screenPixelRatio());
    return element;
}

void FlagPictures::showFlagPicture(QLabel *slot, int i)
{
    if (i < 0 || i >= flagCount)
        return;
    slot->setPixmap(Picture6(i).Picture);
    // A screen reader names the slot by the flag it shows.
    slot->setAccessibleName(Picture6(i).ToolTipText);
}

void FlagPictures::showFlagName(QLabel *slot, int i)
{
    if (i < 0 || i >= flagCount)
        return;
    // Going through Picture6 draws the picture as well if this is the flag's first use.
    slot->setToolTip(Picture6(i).ToolTipText);
}

void clearPictureSlots(const PictureSlots &flagSlots)
{
    for (QLabel *slot : {flagSlots.Picture1, flagSlots.Picture2, flagSlots.Picture3}) {
        slot->setPixmap(QPixmap());
        slot->setAccessibleName(PictureSlot::emptyName());
    }
}
