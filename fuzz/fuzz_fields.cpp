// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes through the field reader.
#include "checks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzchecks::stopOnFailure(fuzzchecks::checkFields(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
}
