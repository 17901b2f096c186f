// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any typed text through the finder's query parser and its search.
#include "checks.h"
#include "querychecks.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

// libFuzzer calls the target with no state of its own: the data folder and
// its index are made once for the whole run.
struct SmallIndex
{
    QTemporaryDir folder;
    std::unique_ptr<finder::SignalIndex> index;
    SmallIndex()
    {
        if (!folder.isValid() || !querychecks::writeSmallData(folder.path()))
            fuzzchecks::stopOnFailure(QStringLiteral("cannot write the data folder"));
        index = std::make_unique<finder::SignalIndex>(folder.path());
        if (!index->unreadableFiles().isEmpty())
            fuzzchecks::stopOnFailure(QStringLiteral("the small data folder is not read"));
    }
};

const finder::SignalIndex &smallIndex()
{
    static const SmallIndex made;
    return *made.index;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzchecks::stopOnFailure(querychecks::checkQuery(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), smallIndex()));
}
