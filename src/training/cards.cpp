// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/cards.h"

#include "core/dataset.h"
#include "core/decoder.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "core/linelookup.h"

#include <QDir>
#include <QSet>

namespace training {

namespace {

constexpr int firstPennant = lastLetterFlag + 1; // numeral pennant 1
constexpr int answeringPennant = firstPennant + 10;
constexpr int letterCount = lastLetterFlag + 1;

QString labelOf(int flag)
{
    const FlagEntry &entry = flagEntry(flag);
    const QString name = entry.name.trimmed();
    if (entry.selectorItem.size() == 1)
        return entry.selectorItem + QStringLiteral(" — ") + name;
    return name;
}

Card flagCard(int flag, int group)
{
    const FlagEntry &entry = flagEntry(flag);
    Card card;
    card.id = entry.selectorItem;
    card.group = group;
    card.flag = flag;
    card.label = labelOf(flag);
    if (entry.selectorItem.size() == 1) {
        card.code = entry.selectorItem;
        card.typed = entry.selectorItem;
    }
    return card;
}

std::shared_ptr<Pool> letterPool()
{
    auto pool = std::make_shared<Pool>();
    pool->groups = {QStringLiteral("Буквы")};
    for (int flag = 0; flag < letterCount; ++flag)
        pool->cards.append(flagCard(flag, 0));
    return pool;
}

// Numeral pennants, the answering pennant, the substitutes: three classes,
// the answering pennant borrowing its wrong answers from its neighbours.
std::shared_ptr<Pool> pennantPool()
{
    auto pool = std::make_shared<Pool>();
    pool->groups = {QStringLiteral("Цифровые вымпелы"), QStringLiteral("Ответный вымпел"),
                    QStringLiteral("Заменяющие")};
    for (int flag = firstPennant; flag < flagCount; ++flag) {
        const int group = flag < answeringPennant ? 0 : flag == answeringPennant ? 1 : 2;
        pool->cards.append(flagCard(flag, group));
    }
    return pool;
}

// Lines 1-26 of the single-letter file, each under its letter's word.
std::shared_ptr<Pool> singleLetterPool(const QString &dataFolder)
{
    auto pool = std::make_shared<Pool>();
    pool->groups = {QStringLiteral("Однобуквенные сигналы")};
    const Decoder decoder(dataFolder);
    for (int flag = 0; flag < letterCount; ++flag) {
        Card card = flagCard(flag, 0);
        card.meaning = decoder.lookUp(dataset::LineKind::SingleLetter, flagEntry(flag).combo1Item)
                           .meaning.trimmed();
        if (!card.meaning.isEmpty())
            pool->cards.append(card);
    }
    return pool;
}

std::shared_ptr<Pool> sectionPool(const QString &dataFolder, const QList<Subsection> &subsections)
{
    auto pool = std::make_shared<Pool>();
    for (const Subsection &s : subsections) {
        pool->cards.append(readSubsection(QDir(dataFolder).filePath(s.file), pool->groups.size()));
        pool->groups.append(s.heading);
    }
    return pool;
}

QList<int> wholeDeck(const Pool &pool)
{
    QList<int> deck;
    for (int i = 0; i < pool.cards.size(); ++i)
        deck.append(i);
    return deck;
}

QList<int> groupDeck(const Pool &pool, int group)
{
    QList<int> deck;
    for (int i = 0; i < pool.cards.size(); ++i)
        if (pool.cards[i].group == group)
            deck.append(i);
    return deck;
}

struct Direction
{
    const char *key;
    const char *title;
    Side question;
    Side answer;
};

void addBothWays(QList<Exercise> &out, const std::shared_ptr<const Pool> &pool,
                 const QList<int> &deck, const QString &keyPrefix, const QString &titlePrefix,
                 const Direction (&ways)[2])
{
    for (const Direction &way : ways) {
        Exercise e;
        e.key = keyPrefix + QLatin1String(way.key);
        e.title = titlePrefix + QString::fromUtf8(way.title);
        e.question = way.question;
        e.answer = way.answer;
        e.pool = pool;
        e.deck = deck;
        out.append(e);
    }
}

} // namespace

QStringList Exercise::deckIds() const
{
    QStringList ids;
    for (int i = 0; i < deck.size(); ++i)
        ids.append(card(i).id);
    return ids;
}

QString shownText(const Card &card, Side side)
{
    switch (side) {
    case Side::Flag:
        return QString::number(card.flag);
    case Side::Label:
        return card.label;
    case Side::Meaning:
        return card.meaning;
    case Side::Hoist:
        return card.code;
    }
    return {};
}

QString describeCard(const Card &card)
{
    if (card.meaning.isEmpty())
        return card.label;
    return (card.label.isEmpty() ? card.code : card.label) + QStringLiteral(": ") + card.meaning;
}

const QList<Subsection> &generalSubsections()
{
    static const QList<Subsection> list(dataset::subsections.begin(),
                                        dataset::subsections.begin() +
                                            dataset::generalSubsectionCount);
    return list;
}

const QList<Subsection> &medicalSubsections()
{
    static const QList<Subsection> list(
        dataset::subsections.begin() + dataset::generalSubsectionCount, dataset::subsections.end());
    return list;
}

QList<Card> readSubsection(const QString &path, int group)
{
    QList<Card> cards;
    QSet<QString> seen;
    const dataset::MeaningCut cut = dataset::threeFlagCut;
    listFile(path, [&](const QString &line) {
        const QString code = line.left(3).trimmed();
        if (hoist::hoistOf(code).isEmpty() || seen.contains(code))
            return;
        Card card;
        card.id = code;
        card.group = group;
        card.code = code;
        card.meaning = cutMeaning(line, cut.startColumn, cut.greatestLength, true).trimmed();
        if (card.meaning.isEmpty())
            return;
        seen.insert(code);
        cards.append(card);
    });
    return cards;
}

QList<Exercise> buildExercises(const QString &dataFolder)
{
    static const Direction flagWays[2] = {
        {"flag-name", "флаг → название", Side::Flag, Side::Label},
        {"name-flag", "название → флаг", Side::Label, Side::Flag}};
    static const Direction letterWays[2] = {
        {"meaning-letter", "значение → буква", Side::Meaning, Side::Label},
        {"letter-meaning", "буква → значение", Side::Label, Side::Meaning}};
    static const Direction signalWays[2] = {
        {"meaning-hoist", "значение → сигнал", Side::Meaning, Side::Hoist},
        {"hoist-meaning", "сигнал → значение", Side::Hoist, Side::Meaning}};

    QList<Exercise> out;
    const std::shared_ptr<const Pool> letters = letterPool();
    addBothWays(out, letters, wholeDeck(*letters), QStringLiteral("letters/"),
                QStringLiteral("Буквы: "), flagWays);
    const std::shared_ptr<const Pool> pennants = pennantPool();
    addBothWays(out, pennants, wholeDeck(*pennants), QStringLiteral("pennants/"),
                QStringLiteral("Вымпелы и заменяющие: "), flagWays);
    const std::shared_ptr<const Pool> single = singleLetterPool(dataFolder);
    addBothWays(out, single, wholeDeck(*single), QStringLiteral("single/"),
                QStringLiteral("Однобуквенные: "), letterWays);

    const struct
    {
        const QList<Subsection> &subsections;
        const char *prefix;
    } sections[] = {{generalSubsections(), "general/"}, {medicalSubsections(), "medical/"}};
    for (const auto &section : sections) {
        const std::shared_ptr<const Pool> pool = sectionPool(dataFolder, section.subsections);
        for (int g = 0; g < section.subsections.size(); ++g) {
            const Subsection &s = section.subsections[g];
            addBothWays(out, pool, groupDeck(*pool, g),
                        QLatin1String(section.prefix) +
                            QString(s.file).remove(QStringLiteral(".txt")) + u'/',
                        s.heading + QStringLiteral(": "), signalWays);
        }
    }
    return out;
}

} // namespace training
