// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes through the trainer's progress reader, and
// what it takes back through the writer and the reader again.
#include "progresschecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString failed = progresschecks::checkProgress(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", failed.toUtf8().constData());
        std::abort();
    }
    return 0;
}
