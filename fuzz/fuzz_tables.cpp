// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes through the readers of the icebreaker, distress,
// spelling and procedure-signal tables, and any text read for sending in Morse.
#include "checks.h"
#include "tablechecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzchecks::stopOnFailure(fuzzchecks::checkTables(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
}
