// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include <QString>
#include <QStringView>

#include <memory>

struct sb_stemmer;

// The stem of a Russian word by Snowball's Russian stemmer: «пожара»,
// «пожаром» and «пожар» share «пожар». A stem is always the start of its
// word. One stemmer holds its own working buffer, so it is used from one
// thread at a time.

namespace finder {

class Stemmer
{
public:
    Stemmer();
    ~Stemmer();
    Stemmer(const Stemmer &) = delete;
    Stemmer &operator=(const Stemmer &) = delete;

    // The stem of a folded word (lower case, ё as е); the word itself when
    // the stemmer gives nothing or is missing.
    QString stem(QStringView word) const;

private:
    struct Deleter
    {
        void operator()(sb_stemmer *stemmer) const;
    };
    std::unique_ptr<sb_stemmer, Deleter> stemmer;
};

// Words too common to stand for a meaning on their own («я», «вы», «на», «и»):
// they match only as whole words and never make a result alone.
bool isStopWord(QStringView folded);

} // namespace finder
