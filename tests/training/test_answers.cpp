// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/answers.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "support/datafixture.h"
#include "training/lookalikes.h"
#include "training/progressstore.h"
#include "training/round.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace training;

namespace {

const Exercise *findExercise(const QList<Exercise> &all, const QString &key)
{
    for (const Exercise &e : all)
        if (e.key == key)
            return &e;
    return nullptr;
}

// How many different answer texts the cards of `group` show.
int distinctTexts(const Exercise &e, int group)
{
    QSet<QString> texts;
    for (const Card &c : e.pool->cards)
        if (c.group == group)
            texts.insert(shownText(c, e.answer));
    return int(texts.size());
}

// Every rule a question's answers must keep, checked for one draw; returns
// false (after a failed QVERIFY) on the first broken rule. With `sameGroup`,
// a wrong answer from another group must be one that teaches (a look-alike,
// a hoist one flag away).
bool checkChoices(const Exercise &e, int position, const QList<int> &choices, bool sameGroup)
{
    const int right = e.deck.at(position);
    const Card &card = e.pool->cards.at(right);
    const QList<int> teaching = teachingCandidates(e, right);
    [&] {
        const QString fault = questionFault(e, position, choices);
        QVERIFY2(fault.isEmpty(), qPrintable(e.key + u' ' + fault));
        QCOMPARE(choices.count(right), 1);
        QSet<QString> texts;
        for (int c : choices) {
            const Card &choice = e.pool->cards.at(c);
            const QString text = shownText(choice, e.answer);
            QVERIFY2(!text.isEmpty(), qPrintable(choice.id));
            QVERIFY2(!texts.contains(text), qPrintable(e.key + u' ' + card.id + u' ' + choice.id));
            texts.insert(text);
            if (c != right && sameGroup)
                QVERIFY2(choice.group == card.group || teaching.contains(c),
                         qPrintable(e.key + u' ' + card.id + u' ' + choice.id));
        }
    }();
    return !QTest::currentTestFailed();
}

} // namespace

class TestAnswers : public QObject
{
    Q_OBJECT

private slots:
    void realData_data();
    void realData();
    void realDecksHoldEverySignal();
    void sharedMeaningIsNeverAWrongAnswer();
    void smallGroupBorrowsFromNearest();
    void tooFewAnswersInAll();
    void pennantClasses();
    void neverTwoRightAnswers_data();
    void neverTwoRightAnswers();
    void rightByWhatIsRead_data();
    void rightByWhatIsRead();
    void typedForms_data();
    void typedForms();
    void lookAlikesOffered();
    void confusedAnswersOffered();
    void roundOffersConfusions();
    void signalKinOffered();
    void noFourthSubstitute();
    void readingBudget();
    void captions_data();
    void captions();
    void meaningWords_data();
    void meaningWords();
    void meaningKeys_data();
    void meaningKeys();
    void foldingOfRealData();
};

void TestAnswers::realData_data()
{
    QTest::addColumn<QString>("key");
    for (const Exercise &e : buildExercises(realDataFolder()))
        QTest::newRow(qPrintable(e.key)) << e.key;
}

// Every card of every exercise over the real data set: four answers, the
// right one once, no two showing the same text, the wrong ones from the
// card's own subsection or class while it has enough.
void TestAnswers::realData()
{
    QFETCH(QString, key);
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise *e = findExercise(all, key);
    QVERIFY(e);
    QVERIFY2(e->deck.size() >= answersPerQuestion, qPrintable(key));
    std::mt19937 random(11);
    for (int position = 0; position < e->deck.size(); ++position) {
        const QList<int> choices = answerChoices(*e, position, random);
        QCOMPARE(choices.size(), answersPerQuestion);
        const int group = e->card(position).group;
        if (!checkChoices(*e, position, choices, distinctTexts(*e, group) >= answersPerQuestion))
            return;
    }
}

// Every line of the section files is a card of its subsection's exercises.
void TestAnswers::realDecksHoldEverySignal()
{
    int general = 0;
    int medical = 0;
    for (const Exercise &e : buildExercises(realDataFolder())) {
        if (e.key.endsWith(QLatin1String("/meaning-hoist"))) {
            if (e.key.startsWith(QLatin1String("general/")))
                general += int(e.deck.size());
            else if (e.key.startsWith(QLatin1String("medical/")))
                medical += int(e.deck.size());
        }
        if (e.key.startsWith(QLatin1String("single/")))
            QCOMPARE(e.deck.size(), lastLetterFlag + 1);
    }
    QCOMPARE(general, 1372);
    QCOMPARE(medical, 445);
}

// Two signals of a subsection share a meaning: asked for one by its hoist,
// the other's meaning must never stand among the wrong answers.
void TestAnswers::sharedMeaningIsNeverAWrongAnswer()
{
    QTemporaryDir dir;
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or1.txt"),
                          {codeLine("AA", "Same meaning."), codeLine("AB", "Same meaning."),
                           codeLine("AC", "Other one."), codeLine("AD", "Other two."),
                           codeLine("AE", "Other three."), codeLine("AE", "Repeated code."), "",
                           "??   not a code"}));
    const QList<Exercise> all = buildExercises(dir.path());
    const Exercise *e = findExercise(all, QStringLiteral("general/or1/hoist-meaning"));
    QVERIFY(e);
    QCOMPARE(e->deckIds(), (QStringList{"AA", "AB", "AC", "AD", "AE"}));
    for (quint32 seed = 0; seed < 50; ++seed) {
        std::mt19937 random(seed);
        for (int position = 0; position < e->deck.size(); ++position) {
            const QList<int> choices = answerChoices(*e, position, random);
            QCOMPARE(choices.size(), answersPerQuestion);
            if (!checkChoices(*e, position, choices, true))
                return;
        }
    }
}

// or8 has two signals: one wrong answer from itself, the rest from its
// nearest neighbour or7, never from the far or1 (no hoist of the three is one
// flag from another's, which would make it kin).
void TestAnswers::smallGroupBorrowsFromNearest()
{
    QTemporaryDir dir;
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or1.txt"),
                          {codeLine("KL", "a"), codeLine("KM", "b"), codeLine("KN", "c")}));
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or7.txt"),
                          {codeLine("CD", "d"), codeLine("CE", "e"), codeLine("CF", "f")}));
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or8.txt"),
                          {codeLine("ZA", "g"), codeLine("ZB", "h")}));
    const QList<Exercise> all = buildExercises(dir.path());
    const Exercise *e = findExercise(all, QStringLiteral("general/or8/meaning-hoist"));
    QVERIFY(e);
    QCOMPARE(e->deckIds(), (QStringList{"ZA", "ZB"}));
    for (quint32 seed = 0; seed < 30; ++seed) {
        std::mt19937 random(seed);
        const QList<int> choices = answerChoices(*e, 0, random);
        QCOMPARE(choices.size(), answersPerQuestion);
        QStringList codes;
        for (int c : choices)
            codes.append(e->pool->cards.at(c).code);
        QVERIFY2(codes.contains("ZA") && codes.contains("ZB"), qPrintable(codes.join(u' ')));
        QVERIFY2(!codes.contains("KL") && !codes.contains("KM") && !codes.contains("KN"),
                 qPrintable(codes.join(u' ')));
    }
}

void TestAnswers::tooFewAnswersInAll()
{
    QTemporaryDir dir;
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("mr1.txt"),
                          {codeLine("MAA", "x"), codeLine("MAB", "x"), codeLine("MAC", "y")}));
    const QList<Exercise> all = buildExercises(dir.path());
    const Exercise *e = findExercise(all, QStringLiteral("medical/mr1/hoist-meaning"));
    QVERIFY(e);
    std::mt19937 random(3);
    const QList<int> choices = answerChoices(*e, 0, random);
    QCOMPARE(choices.size(), 2); // "x" once, "y" once
    QVERIFY(checkChoices(*e, 0, choices, true));
}

// The answering pennant is a class of its own: its wrong answers come from
// the substitutes next to it; numeral pennants and substitutes keep to their
// own class, but for the look-alikes of another.
void TestAnswers::pennantClasses()
{
    const QList<Exercise> all = buildExercises(QString());
    const Exercise *e = findExercise(all, QStringLiteral("pennants/flag-name"));
    QVERIFY(e);
    QCOMPARE(e->deck.size(), hoist::firstSubstitute + hoist::substituteCount - lastLetterFlag - 1);
    const int answering = hoist::firstSubstitute - 1;
    for (int position = 0; position < e->deck.size(); ++position) {
        const Card &card = e->card(position);
        std::mt19937 random(position);
        const QList<int> teaching = teachingCandidates(*e, e->deck.at(position));
        for (int c : answerChoices(*e, position, random)) {
            const int flag = e->pool->cards.at(c).flag;
            if (teaching.contains(c))
                continue;
            if (card.flag == answering)
                QVERIFY2(flag == answering || flag >= hoist::firstSubstitute, qPrintable(card.id));
            else
                QCOMPARE(flag < answering, card.flag < answering);
        }
    }
}

void TestAnswers::neverTwoRightAnswers_data()
{
    realData_data();
}

// Over the real data, for every exercise of the table: no question ever
// offers a second right answer beside the asked card. Cards that have a twin
// (another card right for the same question: one meaning under two codes)
// are drawn many times, so that a draw that let the twin in would be seen.
void TestAnswers::neverTwoRightAnswers()
{
    QFETCH(QString, key);
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise *e = findExercise(all, key);
    QVERIFY(e);
    const Pool &pool = *e->pool;
    QHash<QString, QList<int>> sameQuestion;
    QHash<QString, QList<int>> sameAnswer;
    for (int i = 0; i < pool.cards.size(); ++i) {
        sameQuestion[sideIdentity(pool.cards[i], e->question)].append(i);
        sameAnswer[sideIdentity(pool.cards[i], e->answer)].append(i);
    }
    std::mt19937 random(26);
    int twinned = 0;
    for (int position = 0; position < e->deck.size(); ++position) {
        const Card &card = e->card(position);
        const bool twin = sameQuestion.value(sideIdentity(card, e->question)).size() > 1 ||
                          sameAnswer.value(sideIdentity(card, e->answer)).size() > 1;
        twinned += twin ? 1 : 0;
        for (int draw = 0; draw < (twin ? 400 : 3); ++draw) {
            const QList<int> choices = answerChoices(*e, position, random);
            const QString fault = questionFault(*e, position, choices);
            QVERIFY2(fault.isEmpty(), qPrintable(key + u' ' + fault));
        }
    }
    if (key == QLatin1String("medical/mr1/meaning-hoist"))
        QVERIFY(twinned >= 2); // MDC and MPJ at least
}

void TestAnswers::rightByWhatIsRead_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    const QString mr1 = QStringLiteral("medical/mr1/meaning-hoist");
    QTest::newRow("same card") << mr1 << "MDC"
                               << "MDC"
                               << "mdc" << true;
    QTest::newRow("one meaning, two codes") << mr1 << "MDC"
                                            << "MPJ"
                                            << "MPJ" << true;
    QTest::newRow("the other way") << mr1 << "MPJ"
                                   << "MDC"
                                   << "mdc" << true;
    QTest::newRow("Russian layout") << mr1 << "MDC"
                                    << "MPJ"
                                    << "ьзо" << true;
    QTest::newRow("another meaning") << mr1 << "MDC"
                                     << "MAA"
                                     << "MAA" << false;
    QTest::newRow("code cut short") << mr1 << "MDC"
                                    << "MAA"
                                    << "MD" << false;
    QTest::newRow("same meaning read back") << QStringLiteral("medical/mr1/hoist-meaning") << "MDC"
                                            << "MPJ"
                                            << "" << true;
    QTest::newRow("letter") << QStringLiteral("letters/flag-name") << "X"
                            << "X"
                            << "ч" << true;
    QTest::newRow("other letter") << QStringLiteral("letters/flag-name") << "X"
                                  << "Y"
                                  << "y" << false;
    QTest::newRow("pennant digit") << QStringLiteral("pennants/flag-name") << "2"
                                   << "2"
                                   << "2" << true;
    QTest::newRow("pennant other digit") << QStringLiteral("pennants/flag-name") << "2"
                                         << "5"
                                         << "5" << false;
}

// An answer is right when the learner reads the right answer in it, from
// whichever card it came; a typed answer is right when it is the code of any
// card that means what is asked.
void TestAnswers::rightByWhatIsRead()
{
    QFETCH(QString, key);
    QFETCH(QString, asked);
    QFETCH(QString, answer);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise *e = findExercise(all, key);
    QVERIFY(e);
    const int a = e->pool->byId.value(asked, -1);
    const int b = e->pool->byId.value(answer, -1);
    QVERIFY(a >= 0 && b >= 0);
    QCOMPARE(rightAnswerFor(*e, a, b), right);
    if (!typed.isEmpty())
        QCOMPARE(typedRightFor(*e, a, typed), right);
}

void TestAnswers::typedForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("form");
    QTest::newRow("lower case") << "mdc" << 7 << "MDC";
    QTest::newRow("Russian layout") << "ьвс" << 7 << "MDC";
    QTest::newRow("x on the Russian layout") << "ч" << 1 << "X";
    QTest::newRow("digits") << "k1" << 7 << "K1";
    QTest::newRow("blanks and signs dropped") << " a-b " << 7 << "AB";
    QTest::newRow("cut to length") << "abc" << 1 << "A";
    QTest::newRow("no Latin key") << "ъ" << 1 << "";
}

void TestAnswers::typedForms()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, form);
    QCOMPARE(typedForm(text, length), form);
}

// A flag that looks like others is asked with at least one of them beside
// it, every time; the right one is never offered twice.
void TestAnswers::lookAlikesOffered()
{
    const QList<Exercise> all = buildExercises(QString());
    for (const QString &key :
         {QStringLiteral("letters/flag-name"), QStringLiteral("letters/name-flag"),
          QStringLiteral("pennants/flag-name")}) {
        const Exercise *e = findExercise(all, key);
        QVERIFY(e);
        std::mt19937 random(8);
        for (int position = 0; position < e->deck.size(); ++position) {
            const Card &card = e->card(position);
            const QList<int> alike = lookAlikeFlags(card.flag);
            if (alike.isEmpty())
                continue;
            for (int draw = 0; draw < 20; ++draw) {
                const QList<int> choices = answerChoices(*e, position, random);
                QVERIFY(checkChoices(*e, position, choices, false));
                int offered = 0;
                for (int c : choices)
                    offered += alike.contains(e->pool->cards.at(c).flag) ? 1 : 0;
                QVERIFY2(offered >= 1, qPrintable(key + u' ' + card.id));
            }
        }
    }
}

// What this learner took a card for before comes back among its answers.
void TestAnswers::confusedAnswersOffered()
{
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise *e = findExercise(all, QStringLiteral("general/or1/hoist-meaning"));
    QVERIFY(e);
    const QString far = e->card(e->deck.size() - 1).id;
    std::mt19937 random(4);
    for (int draw = 0; draw < 30; ++draw) {
        const QList<int> choices = answerChoices(*e, 0, random, {far});
        QVERIFY(checkChoices(*e, 0, choices, false));
        QVERIFY(choices.contains(e->pool->byId.value(far)));
    }
}

// A round drawn from the progress offers, with each card, what the learner
// chose for it before.
void TestAnswers::roundOffersConfusions()
{
    const QList<Exercise> all = buildExercises(QString());
    int index = 0;
    while (all[index].key != QLatin1String("letters/flag-name"))
        ++index;
    const QDate today(2027, 3, 1);
    ExerciseProgress progress;
    // Every letter once confused with the one after it.
    const Exercise &e = all[index];
    for (int position = 0; position < e.deck.size(); ++position)
        noteConfusion(progress, e.card(position).id, e.card((position + 1) % int(e.deck.size())).id,
                      today);
    std::mt19937 random(5);
    const Round round = startRound(all, index, progress, longRound, today, random);
    QCOMPARE(round.questions.size(), longRound);
    for (const Question &q : round.questions) {
        const QString next = e.card((q.deckPosition + 1) % int(e.deck.size())).id;
        QVERIFY2(q.choices.contains(e.pool->byId.value(next)), qPrintable(next));
    }
}

// A signal is asked beside a hoist one flag away and a signal of its
// subsection with a word of its meaning in common, rather than only beside
// signals drawn at random.
void TestAnswers::signalKinOffered()
{
    QTemporaryDir dir;
    QStringList lines{codeLine("AB", "Шлюпка спущена."), codeLine("AC", "Ветер крепчает."),
                      codeLine("BD", "Шлюпку поднять.")};
    for (int i = 0; i < 30; ++i)
        lines.append(codeLine(QStringLiteral("D%1").arg(i % 10) + QChar(u'A' + i / 10),
                              QStringLiteral("Прочее %1.").arg(i)));
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or1.txt"), lines));
    const QList<Exercise> all = buildExercises(dir.path());
    const Exercise *e = findExercise(all, QStringLiteral("general/or1/meaning-hoist"));
    QVERIFY(e);
    const QList<int> kin = teachingCandidates(*e, e->pool->byId.value("AB"));
    QVERIFY(kin.contains(e->pool->byId.value("AC")));  // one flag off
    QVERIFY(!kin.contains(e->pool->byId.value("BD"))); // two flags off, no word shared
    const QList<int> words = teachingCandidates(*e, e->pool->byId.value("BD"));
    QVERIFY(words.isEmpty() || !words.contains(e->pool->byId.value("AC")));
    std::mt19937 random(1);
    for (int draw = 0; draw < 20; ++draw) {
        const QList<int> choices = answerChoices(*e, 0, random);
        QVERIFY(choices.contains(e->pool->byId.value("AC")));
    }
}

// The Code has three substitutes: the catalogue's fourth is drilled nowhere.
void TestAnswers::noFourthSubstitute()
{
    for (const Exercise &e : buildExercises(realDataFolder())) {
        for (const Card &card : e.pool->cards)
            QVERIFY2(card.flag < hoist::firstSubstitute + hoist::substituteCount,
                     qPrintable(e.key + u' ' + card.id));
    }
}

// Hostile subsection files: the cards of all of them together stay within
// the card limit, and once the bytes of the budget are read no further file
// is read at all.
void TestAnswers::readingBudget()
{
    QTemporaryDir dir;
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QStringList many;
    for (int i = 0; i < 26 * 26 * 2; ++i)
        many.append(codeLine(QString(letters[i % 26]) + letters[(i / 26) % 26] +
                                 (i >= 26 * 26 ? QStringLiteral("1") : QString()),
                             QStringLiteral("Значение %1.").arg(i)));
    for (const Subsection &s : generalSubsections())
        QVERIFY(writeDataFile(dir.path(), s.file, many));
    int cards = 0;
    for (const Exercise &e : buildExercises(dir.path()))
        cards += e.key.endsWith(QLatin1String("/meaning-hoist")) ? int(e.deck.size()) : 0;
    QVERIFY2(cards <= trainerCardLimit, qPrintable(QString::number(cards)));
    QVERIFY(cards >= trainerCardLimit - int(many.size()));

    QTemporaryDir bytes;
    const QString junk(300, u'ж');
    QStringList big(int(trainerReadingBudget / junk.size()) + 10, QStringLiteral("??   ") + junk);
    QVERIFY(writeDataFile(bytes.path(), generalSubsections().first().file, big));
    QVERIFY(writeDataFile(bytes.path(), generalSubsections().last().file,
                          {codeLine("AB", "Читается, если бюджет не исчерпан.")}));
    const QList<Exercise> all = buildExercises(bytes.path());
    const QString lastKey = QStringLiteral("general/") +
                            QString(generalSubsections().last().file).remove(".txt") +
                            QStringLiteral("/meaning-hoist");
    const Exercise *last = findExercise(all, lastKey);
    QVERIFY(last);
    QCOMPARE(last->deck.size(), 0);
}

void TestAnswers::captions_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("caption");
    QTest::newRow("O") << int('O' - 'A') << QStringLiteral("Оскар");
    QTest::newRow("Y") << int('Y' - 'A') << QStringLiteral("Янки");
    QTest::newRow("A") << 0 << QStringLiteral("Алфа");
    QTest::newRow("1st substitute") << hoist::firstSubstitute << QStringLiteral("1-й заменяющий");
    QTest::newRow("2nd substitute")
        << hoist::firstSubstitute + 1 << QStringLiteral("2-й заменяющий");
    QTest::newRow("3rd substitute")
        << hoist::firstSubstitute + 2 << QStringLiteral("3-й заменяющий");
}

// The trainer (and the finder) write the flags' names mended; the cards
// carry them.
void TestAnswers::captions()
{
    QFETCH(int, flag);
    QFETCH(QString, caption);
    QCOMPARE(flagCaption(flag), caption);
    bool carried = false;
    for (const Exercise &e : buildExercises(QString())) {
        for (const Card &card : e.pool->cards) {
            if (card.flag == flag) {
                QVERIFY2(card.label.endsWith(caption), qPrintable(card.label));
                carried = true;
            }
        }
    }
    QVERIFY(carried);
}

// The words that tie a wrong answer to the right one's subject.
void TestAnswers::meaningWords_data()
{
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("punctuation") << QStringLiteral("Я нуждаюсь в помощи.")
                                 << QStringList{QStringLiteral("нуждаюсь"),
                                                QStringLiteral("помощи")};
    QTest::newRow("short words out")
        << QStringLiteral("Иду к вам, ваш курс?") << QStringList{QStringLiteral("курс")};
    QTest::newRow("ё and case folded, each once")
        << QStringLiteral("Ёлка ЕЛКА ёлка") << QStringList{QStringLiteral("елка")};
    QTest::newRow("digits are word letters")
        << QStringLiteral("курс 270°, 1500-1600")
        << QStringList{QStringLiteral("курс"), QStringLiteral("1500"), QStringLiteral("1600")};
    QTest::newRow("word at the end")
        << QStringLiteral("—лоцман") << QStringList{QStringLiteral("лоцман")};
    QTest::newRow("letter outside the basic plane")
        << QStringLiteral("ab\U0001D400d x") << QStringList{QStringLiteral("ab\U0001D400d")};
    QTest::newRow("nothing") << QString() << QStringList{};
}

void TestAnswers::meaningWords()
{
    QFETCH(QString, meaning);
    QFETCH(QStringList, words);
    QCOMPARE(training::meaningWords(meaning), words);
}

// What two meanings are compared by: blanks, case, ё and the closing stop
// do not count.
void TestAnswers::meaningKeys_data()
{
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("key");
    QTest::newRow("blanks trimmed and joined")
        << QStringLiteral("  Иду\t к \n вам  ") << QStringLiteral("иду к вам");
    QTest::newRow("no-break space is a blank")
        << QStringLiteral("Да\u00A0нет") << QStringLiteral("да нет");
    QTest::newRow("closing stops and spaces")
        << QStringLiteral("Стоп... . ") << QStringLiteral("стоп");
    QTest::newRow("inner stop kept")
        << QStringLiteral("Курс 1.5 узла.") << QStringLiteral("курс 1.5 узла");
    QTest::newRow("Ё and ё as е") << QStringLiteral("ЁЛКА ёлка") << QStringLiteral("елка елка");
    QTest::newRow("capital outside the basic plane")
        << QStringLiteral("\U00010400x") << QStringLiteral("\U00010428x");
    QTest::newRow("only blanks and stops") << QStringLiteral(" . ") << QString();
}

void TestAnswers::meaningKeys()
{
    QFETCH(QString, meaning);
    QFETCH(QString, key);
    Card card;
    card.meaning = meaning;
    QCOMPARE(sideIdentity(card, Side::Meaning), key);
}

// Every meaning of the real data is keyed and cut into words as Qt's own
// string functions fold them.
void TestAnswers::foldingOfRealData()
{
    const auto folded = [](QString text) { return text.toLower().replace(u'ё', u'е'); };
    int meanings = 0;
    for (const Exercise &e : buildExercises(realDataFolder())) {
        for (const Card &card : e.pool->cards) {
            if (card.meaning.isEmpty())
                continue;
            ++meanings;
            QString key = folded(card.meaning.simplified());
            while (key.endsWith(u'.') || key.endsWith(u' '))
                key.chop(1);
            QCOMPARE(sideIdentity(card, Side::Meaning), key);
            QStringList words;
            QString word;
            for (QChar c : card.meaning + u' ') {
                if (c.isLetterOrNumber()) {
                    word.append(c);
                } else {
                    if (word.size() >= 4 && !words.contains(folded(word)))
                        words.append(folded(word));
                    word.clear();
                }
            }
            QCOMPARE(training::meaningWords(card.meaning), words);
        }
    }
    QVERIFY(meanings > 1000);
}

QTEST_MAIN(TestAnswers)
#include "test_answers.moc"
