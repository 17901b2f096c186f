// SPDX-License-Identifier: GPL-3.0-or-later
// Draws all 41 flags of the catalogue on one sheet, each as the program
// renders it, with its selector item and name beneath, and saves the
// sheet as a PNG: the picture of the flags that docs/ shows.
// Usage: flagsheet OUTPUT.png
#include "core/flagcatalogue.h"
#include "ui/pictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

namespace {

constexpr int columns = 7;
constexpr int cellWidth = 132;
constexpr int cellHeight = 100;
constexpr int flagTop = 8;
constexpr int textTop = 58;
constexpr int margin = 8;
constexpr qreal sheetRatio = 2.0;

QImage sheet()
{
    const int rows = (flagCount + columns - 1) / columns;
    const QSize logical(2 * margin + columns * cellWidth, 2 * margin + rows * cellHeight);
    QImage image(logical * sheetRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(sheetRatio);
    image.fill(QColor(0xE8, 0xEC, 0xF0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (int flag = 0; flag < flagCount; ++flag) {
        const FlagEntry &entry = flagEntry(flag);
        const QPoint cell(margin + (flag % columns) * cellWidth,
                          margin + (flag / columns) * cellHeight);
        const QPixmap picture = renderFlag(flag, sheetRatio);
        painter.drawPixmap(cell + QPoint((cellWidth - entry.pictureSize.width()) / 2, flagTop),
                           picture);
        const QRect text(cell + QPoint(2, textTop), QSize(cellWidth - 4, cellHeight - textTop));
        painter.setPen(Qt::black);
        // The pennants and substitutes are named by their item already.
        const QString caption = entry.selectorItem == entry.name
                                    ? entry.name
                                    : entry.selectorItem + QLatin1Char('\n') + entry.name.trimmed();
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: flagsheet OUTPUT.png\n";
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || !sheet().save(&file, "PNG") || !file.commit()) {
        err << "flagsheet: cannot write " << file.fileName() << '\n';
        return 1;
    }
    return 0;
}
