// SPDX-License-Identifier: GPL-3.0-or-later
// Turns one UTF-8 data source (LF or CR LF line ends) into the on-disk form the
// program reads: Windows-1251, every line ended by CR LF.
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: datagen SOURCE.txt OUTPUT.txt\n");
        return 2;
    }
    const QString sourceName = QString::fromLocal8Bit(argv[1]);
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    QByteArray bytes = source.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    QByteArray result;
    int lineNumber = 0;
    bool failed = false;
    for (QByteArray line : bytes.split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        QStringDecoder fromUtf8(QStringConverter::Utf8);
        const QString text = fromUtf8(line);
        if (fromUtf8.hasError()) {
            std::fprintf(stderr, "%s:%d: not valid UTF-8\n", argv[1], lineNumber);
            failed = true;
            continue;
        }
        QStringEncoder toCp1251("windows-1251");
        if (!toCp1251.isValid()) {
            std::fprintf(stderr, "datagen: this Qt has no Windows-1251 codec\n");
            return 1;
        }
        const QByteArray encoded = toCp1251(text);
        if (toCp1251.hasError()) {
            for (const QChar c : text) {
                QStringEncoder probe("windows-1251");
                (void)probe(QString(c));
                if (probe.hasError()) {
                    std::fprintf(stderr, "%s:%d: character U+%04X cannot be written in Windows-1251\n",
                                 argv[1], lineNumber, unsigned(c.unicode()));
                    break;
                }
            }
            failed = true;
            continue;
        }
        result += encoded;
        result += "\r\n";
    }
    // A source that ends with a line break has no further line after it.
    if (bytes.endsWith('\n'))
        result.chop(2);
    if (failed)
        return 1;

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(result) != result.size()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
