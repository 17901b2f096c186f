// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/stemmer.h"

#include <libstemmer.h>

#include <QByteArray>

#include <algorithm>
#include <array>

namespace finder {

namespace {

// Pronouns, prepositions, conjunctions and particles, folded.
constexpr std::array<std::u16string_view, 57> stopWords = {
    u"а",   u"без", u"бы",    u"в",   u"вам",  u"вас",  u"во", u"вы",  u"да",  u"для",
    u"до",  u"его", u"ее",    u"же",  u"за",   u"и",    u"из", u"или", u"им",  u"их",
    u"к",   u"как", u"ко",    u"ли",  u"меня", u"мне",  u"мы", u"на",  u"нам", u"над",
    u"нас", u"не",  u"ни",    u"но",  u"о",    u"об",   u"он", u"она", u"они", u"оно",
    u"от",  u"по",  u"под",   u"при", u"про",  u"с",    u"со", u"так", u"то",  u"ты",
    u"у",   u"чем", u"через", u"что", u"это",  u"этот", u"я",
};

} // namespace

void Stemmer::Deleter::operator()(sb_stemmer *s) const
{
    sb_stemmer_delete(s);
}

// The library returns null when it lacks the algorithm or the encoding; stem() then hands back
// words unchanged, and search works without word forms.
Stemmer::Stemmer() : stemmer(sb_stemmer_new("russian", "UTF_8")) {}

Stemmer::~Stemmer() = default;

QString Stemmer::stem(QStringView word) const
{
    if (!stemmer || word.isEmpty())
        return word.toString();
    const QByteArray utf8 = word.toUtf8();
    // The result lies in the stemmer's own buffer, which the next call overwrites, so it is copied
    // into a QString before returning.
    const sb_symbol *stemmed = sb_stemmer_stem(
        stemmer.get(), reinterpret_cast<const sb_symbol *>(utf8.constData()), int(utf8.size()));
    if (!stemmed)
        return word.toString();
    // The length is in UTF-8 bytes, not characters: «пожар» counts as 10.
    const int length = sb_stemmer_length(stemmer.get());
    if (length <= 0)
        return word.toString();
    return QString::fromUtf8(reinterpret_cast<const char *>(stemmed), length);
}

bool isStopWord(QStringView folded)
{
    // A view over the same UTF-16 units, so nothing is copied. The comparison is exact, and a word
    // that is not folded, such as «На», is not found.
    const std::u16string_view word(folded.utf16(), std::size_t(folded.size()));
    return std::find(stopWords.begin(), stopWords.end(), word) != stopWords.end();
}

} // namespace finder
