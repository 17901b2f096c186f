// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The main window's background picture, sharp on the given device pixel ratio.
QPixmap windowBackground(qreal devicePixelRatio);

// The red-and-white lifebuoy: the windows' icon (32 and 16 pixels) and the
// pointer over the picture buttons.
QIcon lifebuoyIcon();
QCursor lifebuoyCursor();
QCursor envelopeCursor();

// Flag `index` of the catalogue drawn at its catalogue size, sharp on the given
// device pixel ratio.
QPixmap renderFlag(int index, qreal devicePixelRatio);
