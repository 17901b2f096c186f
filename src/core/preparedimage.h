// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// A picture prepared at build time, kept as its pixels are in memory so that
// start-up only points at them: a header of six little-endian 32-bit words
// ("KPIC", width, height, bytes per line, QImage format, colours in the
// table), the colour table (ARGB, one word each), then the lines.
// Only three formats are written and read: an 8-bit picture with its table,
// and 32-bit pixels with or without alpha.

// The stored form of `image`, or an empty array for a format not kept.
QByteArray preparedImageBytes(const QImage &image);

// The picture in `bytes`; a null image where they are not one of ours or are
// cut short. A 32-bit picture whose lines lie where QImage may read them
// shares `bytes`' memory, which must then outlive it; otherwise it is copied.
QImage preparedImageFrom(QByteArrayView bytes);
