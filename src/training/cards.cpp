// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/cards.h"

#include "training/exercisetable.h"
#include "training/morseexercises.h"
#include "training/sendingexercise.h"

#include "core/dataset.h"
#include "core/decoder.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "core/keylayout.h"
#include "core/linelookup.h"
#include "core/morse.h"

#include <QDir>
#include <QSet>

namespace training {

namespace {

// Turns the flag catalogue and the signal files into pools of cards, sets up exercises over them
// and decides which answers count as right. buildExercises() passes one builder through the
// sources in turn; a source here fills a pool, calls index() on it and then shares it among
// several exercises. Decks, members and lookups refer to cards by their position in the pool, so
// cards must not be added, removed or moved after index() without calling it again and rebuilding
// the decks. sideIdentity() sets what counts as the same on a side, and rightAnswerFor() and
// typedRightFor() judge by it.
constexpr int firstPennant = lastLetterFlag + 1; // numeral pennant 1
// The ten numeral pennants fill the indexes just before this one; pennantPool() sorts flags into
// groups by comparing with it, so it depends on the catalogue's order.
constexpr int answeringPennant = firstPennant + 10;
constexpr int letterCount = lastLetterFlag + 1;

QString labelOf(int flag)
{
    const FlagEntry &entry = flagEntry(flag);
    const QString name = flagCaption(flag);
    if (entry.selectorItem.size() == 1)
        return entry.selectorItem + QStringLiteral(" — ") + name;
    return name;
}

// Only a flag with a one-character selector gets a code and a typed form. For the others both stay
// empty, which keeps them out of the byTyped lookup.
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

// Numeral pennants, the answering pennant, the Code's three substitutes:
// three classes, the answering pennant borrowing its wrong answers from its
// neighbours. The catalogue's fourth substitute is not the Code's and is not
// drilled.
std::shared_ptr<Pool> pennantPool()
{
    auto pool = std::make_shared<Pool>();
    pool->groups = {QStringLiteral("Цифровые вымпелы"), QStringLiteral("Ответный вымпел"),
                    QStringLiteral("Заменяющие")};
    for (int flag = firstPennant; flag < hoist::firstSubstitute + hoist::substituteCount; ++flag) {
        const int group = flag < answeringPennant ? 0 : flag == answeringPennant ? 1 : 2;
        pool->cards.append(flagCard(flag, group));
    }
    return pool;
}

// Lines 1-26 of the single-letter file, each under its letter's word.
std::shared_ptr<Pool> singleLetterPool(const QString &dataFolder, ReadingBudget &budget)
{
    auto pool = std::make_shared<Pool>();
    pool->groups = {QStringLiteral("Однобуквенные сигналы")};
    const Decoder decoder(dataFolder);
    // The budget is tested before each look-up, so the result of takeLine() can be ignored: the
    // meaning that uses up the budget still becomes a card, and the loop ends after it.
    for (int flag = 0; flag < letterCount && !budget.spent(); ++flag) {
        Card card = flagCard(flag, 0);
        card.meaning = decoder.lookUp(dataset::LineKind::SingleLetter, flagEntry(flag).combo1Item)
                           .meaning.trimmed();
        budget.takeLine(card.meaning);
        // A letter without a meaning gets no card, so a position in this pool need not equal the
        // flag index: if the first letter is missing, the second one stands at 0.
        if (!card.meaning.isEmpty()) {
            pool->cards.append(card);
            --budget.cardsLeft;
        }
    }
    return pool;
}

std::shared_ptr<Pool> sectionPool(const QString &dataFolder, const QList<Subsection> &subsections,
                                  ReadingBudget &budget)
{
    auto pool = std::make_shared<Pool>();
    for (const Subsection &s : subsections) {
        // groups.size() is read before the heading is appended, so it is the index that heading is
        // about to get. A file that yields no cards still adds its heading; this keeps group
        // numbers equal to positions in `subsections`, as addSignalExercises() expects when it
        // calls groupDeck().
        pool->cards.append(
            readSubsection(QDir(dataFolder).filePath(s.file), pool->groups.size(), budget));
        pool->groups.append(s.heading);
    }
    pool->cards.squeeze(); // the room left over by growing is a good part of it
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

// A meaning folded as meanings compare: lower case, ё as е. Done once for
// both its key and its words, as every card of a pool is folded when the
// pool's first question is drawn.
QString folded(const QString &text)
{
    return text.toLower().replace(u'ё', u'е');
}

// The key of a folded meaning: blanks trimmed and each run of them one
// space, the closing stops and spaces left out.
QString keyOfFolded(const QString &foldedMeaning)
{
    QString text = foldedMeaning.simplified();
    // Stops and spaces are removed in any mixture: "опасно. ." loses its last stop, then the
    // space, then the other stop. A meaning of stops alone ends as an empty key, which matches
    // nothing.
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString meaningKey(const QString &meaning)
{
    return keyOfFolded(folded(meaning));
}

// A word is a run of letters and digits; everything else separates. Read by
// code points, so that a letter outside the basic plane stays a letter.
// Plain code rather than a regular expression: the trainer builds these at
// open, and the expression engine alone cost it half a megabyte.
QStringList wordsOfFolded(const QString &foldedMeaning)
{
    // `start` marks where the current run began. In "стоп, 2 мили" the comma closes "стоп", the
    // blank after it closes an empty run, and "2" is too short, so "стоп" and "мили" remain.
    QStringList words;
    const auto keep = [&](QStringView w) {
        if (w.size() >= 4)
            words.append(w.toString());
    };
    const QStringView text(foldedMeaning);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (!QChar::isLetterOrNumber(c)) {
            keep(text.mid(start, i - start));
            start = i + width;
        }
        i += width;
    }
    // The last word has no separator after it to close it, so it is taken here.
    keep(text.mid(start));
    // Without this, a word repeated in one meaning would list its card twice under that word in
    // byWord.
    words.removeDuplicates();
    return words;
}

} // namespace

void addBothWays(ExerciseBuilder &builder, const std::shared_ptr<const Pool> &pool,
                 const QList<int> &deck, const QString &keyPrefix, const QString &titlePrefix,
                 const Direction (&ways)[2])
{
    for (const Direction &way : ways) {
        Exercise e;
        // This is the progress key, for example "letters/" and "flag-name" joined to
        // "letters/flag-name". Changing either part gives the exercise a different key.
        e.key = keyPrefix + QLatin1String(way.key);
        e.title = titlePrefix + QString::fromUtf8(way.title);
        e.question = way.question;
        e.answer = way.answer;
        e.pool = pool;
        e.deck = deck;
        builder.exercises.append(e);
    }
}

// Must run once the cards are complete and before answers are drawn. It also drops the lookups,
// whose positions could be out of date, so a reference obtained from lookups() must not be kept
// across a call. When an id occurs twice, byId keeps the later card.
void Pool::index()
{
    members.clear();
    // At least one list is made, so the clamping below has a valid range even for a pool without
    // groups; a group number out of range falls to the nearest list.
    members.resize(qMax(1, int(groups.size())));
    byId.clear();
    made.reset();
    for (int i = 0; i < cards.size(); ++i) {
        const Card &card = cards[i];
        byId.insert(card.id, i);
        members[qBound(0, card.group, int(members.size()) - 1)].append(i);
    }
}

const Pool::Lookups &Pool::lookups() const
{
    if (made)
        return *made;
    auto l = std::make_shared<Lookups>();
    l->meaningHashes.reserve(cards.size());
    for (int i = 0; i < cards.size(); ++i) {
        const Card &card = cards[i];
        const QString foldedMeaning = folded(card.meaning);
        const QString key = keyOfFolded(foldedMeaning);
        // Every card gets an entry, even without a meaning, because the list is read by pool
        // index. Zero is reserved for the empty key, so a real hash of 0 becomes 1; a clash this
        // causes is settled in rightAnswerFor(), which compares the keys too.
        l->meaningHashes.append(key.isEmpty() ? 0 : qMax<size_t>(1, qHash(key, 0)));
        if (!card.typed.isEmpty())
            l->byTyped[card.typed].append(i);
        // The code "AB" is filed under "?B" and "A?", so it meets "AC" under "A?". Codes of
        // different lengths never share a pattern, and flag cards are left out.
        if (card.flag < 0 && card.code.size() > 1) {
            for (qsizetype k = 0; k < card.code.size(); ++k) {
                QString pattern = card.code;
                pattern[k] = u'?';
                l->byOneFlag[pattern].append(i);
            }
        }
        for (const QString &word : wordsOfFolded(foldedMeaning))
            l->byWord[word].append(i);
    }
    made = std::move(l);
    return *made;
}

QStringList meaningWords(const QString &meaning)
{
    return wordsOfFolded(folded(meaning));
}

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
    case Side::Code:
        return card.code;
    case Side::Sound:
    case Side::Light:
    case Side::SoundAndLight:
        return morse::written(morse::readText(card.code));
    case Side::Keyed:
        return sendingCode(card);
    }
    return {};
}

// An empty result means the card has nothing to compare on that side: rightAnswerFor() then sees
// no match, and questionFault() reports an empty answer. Identities are comparable only when taken
// for the same side.
QString sideIdentity(const Card &card, Side side)
{
    switch (side) {
    case Side::Flag:
        return QStringLiteral("flag %1").arg(card.flag);
    case Side::Label:
        return card.label.simplified().toLower();
    case Side::Meaning:
        return meaningKey(card.meaning);
    case Side::Hoist: {
        QStringList flags;
        for (int flag : hoist::hoistOf(card.code))
            flags.append(QString::number(flag));
        // The comma keeps flag numbers apart: flags 1 and 12 give "1,12", flags 11 and 2 give
        // "11,2".
        return flags.isEmpty() ? QString() : flags.join(u',');
    }
    case Side::Code:
        return card.code;
    case Side::Sound:
    case Side::Light:
    case Side::SoundAndLight: {
        // What is heard or seen: the elements, so that two texts sent alike
        // are one question.
        const morse::Text text = morse::readText(card.code);
        return text.badCharacter ? QString() : morse::written(text);
    }
    case Side::Keyed:
        return sendingCode(card);
    }
    return {};
}

bool rightAnswerFor(const Exercise &exercise, int askedPoolIndex, int answerPoolIndex)
{
    if (askedPoolIndex == answerPoolIndex)
        return true;
    const Pool &pool = *exercise.pool;
    const Card &asked = pool.cards.at(askedPoolIndex);
    const Card &answer = pool.cards.at(answerPoolIndex);
    // A match on either side is enough. Where a meaning is shown and a hoist asked for, two codes
    // with one meaning differ on the answer side but agree on the question side, so both are
    // right.
    for (Side side : {exercise.answer, exercise.question}) {
        if (side == Side::Meaning) {
            const QList<size_t> &hashes = pool.lookups().meaningHashes;
            const size_t a = hashes.at(askedPoolIndex);
            // Comparing the stored numbers first avoids folding two meanings for every pair. Only
            // equal hashes go on to the full keys, which rule out a chance collision, and the test
            // for 0 keeps two cards without meanings from matching.
            if (a != 0 && a == hashes.at(answerPoolIndex) &&
                meaningKey(asked.meaning) == meaningKey(answer.meaning))
                return true;
            continue;
        }
        const QString a = sideIdentity(asked, side);
        if (!a.isEmpty() && a == sideIdentity(answer, side))
            return true;
    }
    return false;
}

QString typedForm(const QString &text, int length)
{
    QString form;
    for (QChar c : text) {
        // The limit counts characters kept, not characters read: "a-1b" with a length of 2 gives
        // "A1".
        if (form.size() >= length)
            break;
        // The key is translated before the range test, which a Cyrillic letter would fail;
        // whatever latinKeyOf() returns must still be a Latin letter or a digit to be kept.
        if (c.script() == QChar::Script_Cyrillic)
            c = keylayout::latinKeyOf(c);
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            form.append(c.toUpper());
    }
    return form;
}

bool typedRightFor(const Exercise &exercise, int askedPoolIndex, const QString &typed)
{
    const QString form = typedForm(typed, exercise.typedLength());
    if (form.isEmpty())
        return false;
    // The text is looked up over the whole pool, not compared with the asked card alone, so the
    // typed form of another card is accepted when that card is right too, as with two codes of one
    // meaning.
    for (int candidate : exercise.pool->lookups().byTyped.value(form)) {
        if (rightAnswerFor(exercise, askedPoolIndex, candidate))
            return true;
    }
    return false;
}

QString describeCard(const Card &card)
{
    if (card.meaning.isEmpty())
        return card.label;
    // A single-letter signal has a label and is named by it; a card read from a subsection file
    // has none, so its code stands in front of the meaning.
    return (card.label.isEmpty() ? card.code : card.label) + QStringLiteral(": ") + card.meaning;
}

// The table is cut at generalSubsectionCount: the entries before it are these, the rest are
// medicalSubsections(). Both lists are static, so the references returned stay valid for callers
// that hold them.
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

QList<Card> readSubsection(const QString &path, int group, ReadingBudget &budget)
{
    QList<Card> cards;
    if (budget.spent())
        return cards;
    // Repeats are dropped within one file only; the same code in two files of a section gives two
    // cards with the same id.
    QSet<QString> seen;
    const dataset::MeaningCut cut = dataset::threeFlagCut;
    listFileWhile(path, [&](const QString &line) {
        // Every line is charged before it is examined, so lines that yield no card use up the
        // budget too. The line that exhausts it is not made into a card.
        if (!budget.takeLine(line))
            return false;
        const QString code = line.left(3).trimmed();
        if (hoist::hoistOf(code).isEmpty() || seen.contains(code))
            return true;
        Card card;
        card.id = code;
        card.group = group;
        card.code = code;
        card.typed = code;
        card.meaning = cutMeaning(line, cut.startColumn, cut.greatestLength, true).trimmed();
        if (card.meaning.isEmpty())
            return true;
        // The code is marked as seen only once its line has given a card, so a line with an empty
        // meaning does not block a later, complete line with the same code.
        seen.insert(code);
        cards.append(card);
        // The card just added is counted first: with one card left, it is kept and reading then
        // stops.
        return --budget.cardsLeft > 0;
    });
    return cards;
}

QList<Card> readSubsection(const QString &path, int group)
{
    ReadingBudget budget;
    return readSubsection(path, group, budget);
}

void addFlagExercises(ExerciseBuilder &builder)
{
    static const Direction flagWays[2] = {
        {"flag-name", "флаг → название", Side::Flag, Side::Label},
        {"name-flag", "название → флаг", Side::Label, Side::Flag}};
    auto letters = letterPool();
    // index() changes the pool, so it is called before the exercises take it as a pointer to
    // const.
    letters->index();
    addBothWays(builder, letters, wholeDeck(*letters), QStringLiteral("letters/"),
                QStringLiteral("Буквы: "), flagWays);
    auto pennants = pennantPool();
    pennants->index();
    addBothWays(builder, pennants, wholeDeck(*pennants), QStringLiteral("pennants/"),
                QStringLiteral("Вымпелы и заменяющие: "), flagWays);
}

void addSignalExercises(ExerciseBuilder &builder)
{
    static const Direction letterWays[2] = {
        {"meaning-letter", "значение → буква", Side::Meaning, Side::Label},
        {"letter-meaning", "буква → значение", Side::Label, Side::Meaning}};
    static const Direction signalWays[2] = {
        {"meaning-hoist", "значение → сигнал", Side::Meaning, Side::Hoist},
        {"hoist-meaning", "сигнал → значение", Side::Hoist, Side::Meaning}};

    // The single letters draw on the shared budget first, then the general section, then the
    // medical one. Once it is spent, later subsections get no cards, but their exercises are still
    // added with empty decks.
    auto single = singleLetterPool(builder.dataFolder, builder.budget);
    single->index();
    addBothWays(builder, single, wholeDeck(*single), QStringLiteral("single/"),
                QStringLiteral("Однобуквенные: "), letterWays);

    const struct
    {
        const QList<Subsection> &subsections;
        const char *prefix;
    } sections[] = {{generalSubsections(), "general/"}, {medicalSubsections(), "medical/"}};
    for (const auto &section : sections) {
        auto pool = sectionPool(builder.dataFolder, section.subsections, builder.budget);
        pool->index();
        // All subsections of a section share one pool, while each deck holds the cards of one
        // group. A question can therefore borrow wrong answers from other subsections without
        // asking their cards.
        for (int g = 0; g < section.subsections.size(); ++g) {
            const Subsection &s = section.subsections[g];
            // A file named "x.txt" in the general section gives the prefix "general/x/", and so
            // the key "general/x/meaning-hoist".
            const QString keyPrefix = QLatin1String(section.prefix) +
                                      QString(s.file).remove(QStringLiteral(".txt")) + u'/';
            const QList<int> deck = groupDeck(*pool, g);
            addBothWays(builder, pool, deck, keyPrefix, s.heading + QStringLiteral(": "),
                        signalWays);
            addHeardSignalExercise(builder, pool, deck, keyPrefix,
                                   s.heading + QStringLiteral(": "));
        }
    }
}

// The builder lives for one call, so each call starts with a full budget, and the order of
// exerciseSources() decides who reads from it first. The pools outlive the builder because the
// returned exercises share ownership of them.
QList<Exercise> buildExercises(const QString &dataFolder)
{
    ExerciseBuilder builder;
    builder.dataFolder = dataFolder;
    for (ExerciseSource source : exerciseSources())
        source(builder);
    return builder.exercises;
}

} // namespace training
