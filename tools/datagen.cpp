// SPDX-License-Identifier: GPL-3.0-or-later
// Turns one UTF-8 data source (LF or CR LF line ends) into the on-disk form the
// program reads: Windows-1251, every line ended by CR LF. A source that cannot
// be written so fails the build, naming the file, the line and the character.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>

namespace {

constexpr const char *dataEncoding = "windows-1251";

// The Windows-1251 bytes of one code point; false when the code page has no
// byte for it. Each code point gets a fresh encoder, so that one refusal does
// not colour the next.
bool encodeCodePoint(char32_t codePoint, QByteArray &out)
{
    QStringEncoder encoder(dataEncoding);
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&codePoint, 1));
    if (encoder.hasError() || bytes.size() != 1)
        return false;
    out += bytes;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: datagen SOURCE.txt OUTPUT.txt\n");
        return 2;
    }
    if (!QStringEncoder(dataEncoding).isValid()) {
        std::fprintf(stderr, "datagen: this Qt has no Windows-1251 codec\n");
        return 1;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    QByteArray bytes = source.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    // A source that ends with a line break has no further line after it, and
    // an empty source has no line at all.
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        lines.removeLast();

    QByteArray result;
    bool failed = false;
    int lineNumber = 0;
    for (QByteArray &line : lines) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        // A byte-order mark inside the source is a character like any other
        // (and one that Windows-1251 cannot hold), never silently dropped.
        QStringDecoder fromUtf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString text = fromUtf8.decode(line);
        if (fromUtf8.hasError()) {
            std::fprintf(stderr, "%s:%d: not valid UTF-8\n", argv[1], lineNumber);
            failed = true;
            continue;
        }
        // Code points, not UTF-16 units, so that a character outside the
        // Basic Multilingual Plane is named as itself.
        const QList<uint> codePoints = text.toUcs4();
        QStringEncoder toCp1251(dataEncoding);
        QByteArray encoded = toCp1251.encode(text);
        if (!toCp1251.hasError() && encoded.size() == codePoints.size()) {
            result += encoded + "\r\n";
            continue;
        }
        // Find the first character the code page refuses (column counted
        // in characters from 1).
        encoded.clear();
        bool refused = false;
        for (qsizetype i = 0; i < codePoints.size() && !refused; ++i) {
            if (!encodeCodePoint(codePoints[i], encoded)) {
                std::fprintf(stderr,
                             "%s:%d:%lld: character U+%04X cannot be written in Windows-1251\n",
                             argv[1], lineNumber, static_cast<long long>(i + 1), codePoints[i]);
                refused = true;
            }
        }
        if (refused)
            failed = true;
        else
            result += encoded + "\r\n";
    }
    if (failed)
        return 1;

    const QString outName = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(outName).absolutePath());
    QFile out(outName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(result) != result.size()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
