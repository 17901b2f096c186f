// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes through the line lookup, the meaning cut and the listing.
#include "checks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzchecks::stopOnFailure(fuzzchecks::checkLookup(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
}
