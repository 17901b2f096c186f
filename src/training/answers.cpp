// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/answers.h"

#include "training/lookalikes.h"

#include <QSet>

#include <algorithm>

namespace training {

namespace {

// A word held by more meanings than this is too common to make two signals
// kin ("судно", "сигнал").
constexpr int commonWordLimit = 40;
// Random picks from a group before its members are gone through in turn.
constexpr int randomTries = 24;
// Members of the groups gone through in turn for one question, at most: a
// group whose cards all read alike (a hostile file) is not searched to its
// end for every question.
constexpr int scanLimit = 400;

// A group of Morse cards up to this size is compared card by card.
constexpr int morseComparedAll = 64;

// Group indexes from `group` outwards: itself, next, previous, then further.
QList<int> groupsOutwards(int group, int groupCount)
{
    QList<int> order{group};
    for (int d = 1; d < groupCount; ++d) {
        if (group + d < groupCount)
            order.append(group + d);
        if (group - d >= 0)
            order.append(group - d);
    }
    return order;
}

// The answers of one question as they are chosen.
struct Choosing
{
    Choosing(const Exercise &exercise, int right)
        : exercise(exercise),
          right(right), choices{right}, shown{sideIdentity(exercise.pool->cards.at(right),
                                                           exercise.answer)}
    {
    }

    const Exercise &exercise;
    int right;
    QList<int> choices;
    QSet<QString> shown;

    bool full() const { return choices.size() >= answersPerQuestion; }

    // Takes `candidate` if it is a wrong answer that reads unlike the others.
    bool offer(int candidate)
    {
        if (full() || choices.contains(candidate) || rightAnswerFor(exercise, right, candidate))
            return false;
        const QString text = sideIdentity(exercise.pool->cards.at(candidate), exercise.answer);
        if (text.isEmpty() || shown.contains(text))
            return false;
        shown.insert(text);
        choices.append(candidate);
        return true;
    }
};

} // namespace

bool oneSymbolApart(QStringView a, QStringView b)
{
    if (a.size() == b.size()) {
        qsizetype differ = 0;
        for (qsizetype i = 0; i < a.size(); ++i)
            differ += a[i] != b[i] ? 1 : 0;
        return differ == 1;
    }
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() != a.size() + 1)
        return false;
    // `b` is `a` with one symbol put in: they agree up to it and after it.
    qsizetype i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    return a.mid(i) == b.mid(i + 1) && (b[i] == u'.' || b[i] == u'-');
}

QList<int> teachingCandidates(const Exercise &exercise, int poolIndex,
                              const QStringList &confusedIds)
{
    const Pool &pool = *exercise.pool;
    const Card &card = pool.cards.at(poolIndex);
    QList<int> out;
    auto add = [&](int candidate) {
        if (candidate >= 0 && !out.contains(candidate) &&
            !rightAnswerFor(exercise, poolIndex, candidate))
            out.append(candidate);
    };
    for (const QString &id : confusedIds)
        add(pool.byId.value(id, -1));
    if (isMorse(exercise.question)) {
        // What is heard or seen alike: a dot for a dash, one more or one
        // fewer; among the card's own group, which is small.
        const QString sent = sideIdentity(card, exercise.question);
        const int group = qBound(0, card.group, qMax(0, int(pool.members.size()) - 1));
        const QList<int> members = pool.members.value(group);
        // A larger group is of signals of several letters, where the codes
        // one letter apart are offered below as one flag apart.
        for (int candidate : members.size() <= morseComparedAll ? members : QList<int>())
            if (oneSymbolApart(sent, sideIdentity(pool.cards.at(candidate), exercise.question)))
                add(candidate);
    }
    if (card.flag >= 0) {
        for (int flag : lookAlikeFlags(card.flag)) {
            for (int i = 0; i < pool.cards.size(); ++i) {
                if (pool.cards[i].flag == flag)
                    add(i);
            }
        }
        return out;
    }
    for (qsizetype k = 0; card.code.size() > 1 && k < card.code.size(); ++k) {
        QString pattern = card.code;
        pattern[k] = u'?';
        for (int candidate : pool.lookups().byOneFlag.value(pattern))
            add(candidate);
    }
    for (const QString &word : meaningWords(card.meaning)) {
        const QList<int> sharing = pool.lookups().byWord.value(word);
        if (sharing.size() > commonWordLimit)
            continue;
        for (int candidate : sharing) {
            if (pool.cards.at(candidate).group == card.group)
                add(candidate);
        }
    }
    return out;
}

QList<int> answerChoices(const Exercise &exercise, int deckPosition, std::mt19937 &random,
                         const QStringList &confusedIds, const QList<int> &inPlay)
{
    const Pool &pool = *exercise.pool;
    const int right = exercise.deck.at(deckPosition);
    Choosing c(exercise, right);

    QList<int> teaching = teachingCandidates(exercise, right, confusedIds);
    QSet<int> playing;
    for (int position : inPlay)
        if (position >= 0 && position < exercise.deck.size())
            playing.insert(exercise.deck.at(position));
    // A learner who has been taught only a few cards is offered none of the
    // others while those few give enough wrong answers.
    if (!playing.isEmpty())
        teaching.removeIf([&](int i) { return !playing.contains(i); });
    // Cards confused before come first; the look-alikes among themselves in
    // random order.
    const auto confusedEnd = std::stable_partition(teaching.begin(), teaching.end(), [&](int i) {
        return confusedIds.contains(pool.cards.at(i).id);
    });
    std::shuffle(teaching.begin(), confusedEnd, random);
    std::shuffle(confusedEnd, teaching.end(), random);
    int taught = 0;
    for (int candidate : std::as_const(teaching)) {
        if (taught >= teachingAnswers)
            break;
        taught += c.offer(candidate) ? 1 : 0;
    }

    if (!playing.isEmpty()) {
        QList<int> rest(playing.cbegin(), playing.cend());
        std::sort(rest.begin(), rest.end());
        std::shuffle(rest.begin(), rest.end(), random);
        for (int candidate : std::as_const(rest))
            c.offer(candidate);
        // Too few in play: the cards about to come in, in the deck's order.
        for (int position = 0; position < exercise.deck.size() && !c.full(); ++position)
            if (!playing.contains(exercise.deck.at(position)))
                c.offer(exercise.deck.at(position));
        std::shuffle(c.choices.begin(), c.choices.end(), random);
        return c.choices;
    }

    const int groupCount = int(pool.members.size());
    const int own = qBound(0, pool.cards.at(right).group, qMax(0, groupCount - 1));
    int scanned = 0;
    for (int group : groupsOutwards(own, groupCount)) {
        const QList<int> &members = pool.members.at(group);
        if (members.isEmpty())
            continue;
        std::uniform_int_distribution<qsizetype> pick(0, members.size() - 1);
        for (int t = 0; t < randomTries && !c.full(); ++t)
            c.offer(members.at(pick(random)));
        // Then every member in turn from a random one on, within the limit.
        const qsizetype start = pick(random);
        for (qsizetype n = 0; n < members.size() && !c.full() && scanned < scanLimit;
             ++n, ++scanned)
            c.offer(members.at((start + n) % members.size()));
        if (c.full() || scanned >= scanLimit)
            break;
    }
    std::shuffle(c.choices.begin(), c.choices.end(), random);
    return c.choices;
}

QString questionFault(const Exercise &exercise, int deckPosition, const QList<int> &choices)
{
    const Pool &pool = *exercise.pool;
    const int right = exercise.deck.at(deckPosition);
    if (choices.count(right) != 1)
        return QStringLiteral("the asked card %1 is offered %2 times")
            .arg(pool.cards.at(right).id)
            .arg(choices.count(right));
    QSet<QString> texts;
    for (int choice : choices) {
        const Card &card = pool.cards.at(choice);
        const QString text = sideIdentity(card, exercise.answer);
        if (text.isEmpty())
            return QStringLiteral("%1 offers an empty answer").arg(card.id);
        if (texts.contains(text))
            return QStringLiteral("two answers read «%1»").arg(text);
        texts.insert(text);
        if (choice != right && rightAnswerFor(exercise, right, choice))
            return QStringLiteral("%1 is right too, offered beside %2")
                .arg(card.id, pool.cards.at(right).id);
    }
    return {};
}

} // namespace training
