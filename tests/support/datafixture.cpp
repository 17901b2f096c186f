// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/datafixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

// Turns lines of text into the bytes of a data file and puts them on disk. The last line gets its
// line end too, and an empty list gives an empty file.
QByteArray dataBytes(const QStringList &lines, const QByteArray &lineEnd)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encoder.encode(line);
        bytes += lineEnd;
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // A write that takes fewer bytes than given counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool writeDataFile(const QString &folder, const QString &name, const QStringList &lines)
{
    return writeFile(QDir(folder).filePath(name), dataBytes(lines));
}

QString realDataFolder()
{
    return QStringLiteral(KRYU71_BUILD_DIR "/Data");
}

QString codeLine(const QString &code, const QString &meaning)
{
    // "K1" is padded to "K1 " before the two blanks; a code longer than three characters is not
    // cut and pushes the meaning right.
    return code.leftJustified(3, QLatin1Char(' ')) + QStringLiteral("  ") + meaning;
}

QStringList fillerLines(int count)
{
    QStringList lines;
    // The codes run 991 to 999, then 990, and repeat from the eleventh line; the numbers in the
    // meanings do not.
    for (int n = 1; n <= count; ++n)
        lines << codeLine(QStringLiteral("99") + QString::number(n % 10),
                          QStringLiteral("Строка-заполнитель номер %1").arg(n));
    return lines;
}
