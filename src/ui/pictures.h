// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/layout.h"

#include <QBrush>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// Renders an SVG master at `size` logical pixels, transparent where the
// drawing leaves it so, with `devicePixelRatio` device pixels per logical one.
// A missing or broken master gives a transparent picture of that size.
QPixmap renderPicture(const QString &svgPath, QSize size, qreal devicePixelRatio);

// Device pixels per logical pixel of the screens the program draws for; 1
// without a window system.
qreal screenPixelRatio();

// The picture turned left for right.
QPixmap mirrored(const QPixmap &picture);

// Resource paths and sizes of the window pictures.
namespace windowPictures {
inline const QString background = QStringLiteral(":/pictures/background.svg");
inline constexpr QSize backgroundSize{750, 563};
inline const QString aboutBackground = QStringLiteral(":/pictures/about.svg");
inline constexpr QSize aboutBackgroundSize{320, 240};
inline const QString lifebuoy = QStringLiteral(":/pictures/lifebuoy.svg");
inline const QString ship = QStringLiteral(":/pictures/ship.svg");
inline constexpr QSize shipSize{91, 71};
inline const QString fish = QStringLiteral(":/pictures/fish.svg");
inline constexpr QSize fishSize{85, 62};
inline const QString shark = QStringLiteral(":/pictures/shark.svg");
inline constexpr QSize sharkSize{91, 58};
inline const QString banner = QStringLiteral(":/pictures/banner.svg");
inline constexpr QSize bannerSize{88, 31};
inline const QString envelope = QStringLiteral(":/pictures/envelope.svg");
} // namespace windowPictures

// A window picture that never changes. The build renders it from its master
// for pixel ratios 1 and 2 into ":/prepared/NAME@1x.kpic" and "@2x.kpic"
// (assets/CMakeLists.txt holds the same list), so that start-up only loads
// it; on other ratios it is drawn from the master.
struct PreparedPicture
{
    QString name;
    QString master; // the SVG master
    QSize drawn;    // the size the master is drawn at
    QSize shown;    // the top-left part of it that is kept
};

namespace windowPictures {
// The main window shows only the top-left of its background.
inline const PreparedPicture backgroundPicture{QStringLiteral("background"), background,
                                               backgroundSize,
                                               QSize(form1ClientWidth, form1ClientHeight)};
inline const PreparedPicture aboutPicture{QStringLiteral("about"), aboutBackground,
                                          aboutBackgroundSize, aboutBackgroundSize};
inline const PreparedPicture shipPicture{QStringLiteral("ship"), ship, shipSize, shipSize};
inline const PreparedPicture fishPicture{QStringLiteral("fish"), fish, fishSize, fishSize};
inline const PreparedPicture sharkPicture{QStringLiteral("shark"), shark, sharkSize, sharkSize};
inline const PreparedPicture bannerPicture{QStringLiteral("banner"), banner, bannerSize,
                                           bannerSize};
inline const PreparedPicture lifebuoy16Picture{QStringLiteral("lifebuoy16"), lifebuoy,
                                               QSize(16, 16), QSize(16, 16)};
inline const PreparedPicture lifebuoy32Picture{QStringLiteral("lifebuoy32"), lifebuoy,
                                               QSize(32, 32), QSize(32, 32)};
inline const PreparedPicture envelope32Picture{QStringLiteral("envelope32"), envelope,
                                               QSize(32, 32), QSize(32, 32)};
inline const PreparedPicture *const prepared[] = {
    &backgroundPicture, &aboutPicture,      &shipPicture,       &fishPicture,      &sharkPicture,
    &bannerPicture,     &lifebuoy16Picture, &lifebuoy32Picture, &envelope32Picture};
} // namespace windowPictures

// The picture at the given device pixel ratio: the one prepared at build time
// where there is one, else drawn from its master.
QPixmap preparedPicture(const PreparedPicture &picture, qreal devicePixelRatio);
// The picture drawn from its master now, whatever the ratio.
QPixmap drawnPicture(const PreparedPicture &picture, qreal devicePixelRatio);
// The resource of the picture prepared for a ratio of 1 or 2.
QString preparedPath(const PreparedPicture &picture, int devicePixelRatio);
// The picture prepared for a ratio of 1 or 2, as stored; a null image where
// there is none or it is not whole.
QImage preparedImage(const PreparedPicture &picture, int devicePixelRatio);

// The main window's background, painted from the wash its master is drawn
// with (a diagonal gradient over the master's box of `backgroundSize`, in the
// client's logical pixels) rather than kept as a picture: no pixels of it are
// stored, and the window paints only what it shows, sharp at any ratio.
QBrush backgroundBrush();
// The part `area` (logical pixels of the client) of that background, as the
// pixels it is painted with at `devicePixelRatio`.
QImage backgroundPatch(const QRect &area, qreal devicePixelRatio);

// The red-and-white lifebuoy: the windows' icon (32 and 16 pixels) and the
// pointer over the picture buttons.
QIcon lifebuoyIcon();
QCursor lifebuoyCursor();
QCursor envelopeCursor();

// Flag `index` of the catalogue drawn at its catalogue size, sharp on the given
// device pixel ratio.
QPixmap renderFlag(int index, qreal devicePixelRatio);
