// SPDX-License-Identifier: GPL-3.0-or-later
// Receiving Morse in the trainer: the rule that brings characters in, the
// exercises built from the data, the distractors one symbol apart, and the
// window asking by sound with no sound server.
#include "training/morseexercises.h"

#include "core/keylayout.h"
#include "core/morse.h"
#include "core/morsemeanings.h"
#include "support/datafixture.h"
#include "training/answerbutton.h"
#include "training/answers.h"
#include "training/dailyreview.h"
#include "training/koch.h"
#include "training/morseprompt.h"
#include "training/progressstore.h"
#include "training/round.h"
#include "training/trainingwindow.h"
#include "ui/morselamp.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace training;

namespace {

const Exercise *exerciseOf(const QList<Exercise> &all, const QString &key)
{
    for (const Exercise &e : all)
        if (e.key == key)
            return &e;
    return nullptr;
}

int indexOf(const TrainingWindow &w, const QString &key)
{
    for (int i = 0; i < w.exercises().size(); ++i)
        if (w.exercises()[i].key == key)
            return i;
    return -1;
}

const Card &askedCard(const TrainingWindow &w)
{
    const Question &q = w.round().current();
    return w.exercises()[q.exercise].card(q.deckPosition);
}

// The ids of the cards asked now, in deck order.
QString activeIds(const Exercise &e, const ExerciseProgress &progress)
{
    QString ids;
    for (int position : koch::activeDeck(e, progress))
        ids += e.card(position).id;
    return ids;
}

// The least number of right answers in the window that brings a character in.
int rightNeeded()
{
    return (koch::windowAnswers * koch::rightPercent + 99) / 100;
}

// `wrong` wrong answers, then right ones, filling the window.
QString windowOf(int wrong)
{
    return QString(wrong, u'0') + QString(koch::windowAnswers - wrong, u'1');
}

// The key of the Russian layout that lies on the Latin letter `latin`.
QChar russianKeyOf(QChar latin)
{
    for (char16_t c = u'а'; c <= u'я'; ++c)
        if (keylayout::latinKeyOf(QChar(c)).toUpper() == latin)
            return QChar(c);
    return {};
}

} // namespace

class TestMorseExercises : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No sound server can be reached: the sound says so and the rest works.
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(WindowPlacement::settingsPath());
    }
    void latestAnswers_data();
    void latestAnswers();
    void charactersBroughtIn_data();
    void charactersBroughtIn();
    void rulePassedByAnswering();
    void ruleSurvivesRestart();
    void newOnTheStartPage();
    void recentInTheFile_data();
    void recentInTheFile();
    void characterExercises();
    void procedureSignals();
    void oneSymbolApart_data();
    void oneSymbolApart();
    void lookAlikesOffered();
    void choicesFromCharactersInPlay_data();
    void choicesFromCharactersInPlay();
    void soundUnavailableStillAnswers();
    void typedInRussianLayout();
    void replayAndStop();
    void orderChosen();
};

void TestMorseExercises::latestAnswers_data()
{
    QTest::addColumn<QString>("recent");
    QTest::addColumn<bool>("passed");
    const int allowed = koch::windowAnswers - rightNeeded(); // wrong answers still passing
    QTest::newRow("nothing answered") << QString() << false;
    QTest::newRow("one short of the window, all right")
        << QString(koch::windowAnswers - 1, u'1') << false;
    QTest::newRow("window all right") << windowOf(0) << true;
    QTest::newRow("at the boundary") << windowOf(allowed) << true;
    QTest::newRow("just below the boundary") << windowOf(allowed + 1) << false;
    QTest::newRow("wrong answers before the window do not count")
        << QString(5, u'0') + windowOf(allowed) << true;
    QTest::newRow("the latest answer wrong")
        << QString(koch::windowAnswers - 1, u'1') + u'0' << (allowed >= 1);
}

// The latest answers bring the next character in at the stated share.
void TestMorseExercises::latestAnswers()
{
    QFETCH(QString, recent);
    QFETCH(bool, passed);
    QCOMPARE(koch::windowPassed(recent), passed);
}

void TestMorseExercises::charactersBroughtIn_data()
{
    QTest::addColumn<QString>("answered"); // characters with progress
    QTest::addColumn<QString>("recent");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("asked");
    const QString koch = koch::orderCharacters(koch::Order::Koch);
    const QString abc = koch::orderCharacters(koch::Order::Alphabet);
    const int allowed = koch::windowAnswers - rightNeeded();
    const int byKoch = int(koch::Order::Koch);
    const int byAbc = int(koch::Order::Alphabet);
    QTest::newRow("a start") << QString() << QString() << byKoch
                             << koch.left(koch::startCharacters);
    QTest::newRow("a start, A-Z") << QString() << QString() << byAbc
                                  << abc.left(koch::startCharacters);
    QTest::newRow("one answered, one more to start")
        << koch.left(1) << QString() << byKoch << koch.left(koch::startCharacters);
    QTest::newRow("start characters, window not full")
        << koch.left(2) << QString(koch::windowAnswers - 1, u'1') << byKoch << koch.left(2);
    QTest::newRow("start characters, window passed")
        << koch.left(2) << windowOf(allowed) << byKoch << koch.left(3);
    QTest::newRow("start characters, just below")
        << koch.left(2) << windowOf(allowed + 1) << byKoch << koch.left(2);
    QTest::newRow("five in, passed") << koch.left(5) << windowOf(0) << byKoch << koch.left(6);
    QTest::newRow("all in, passed") << koch << windowOf(0) << byKoch << koch;
    // Learned in one order, then the other chosen: what was learned stays,
    // the next comes from the order now chosen.
    QTest::newRow("learned A-Z, now by Koch, passed")
        << abc.left(2) << windowOf(0) << byKoch << QString(koch.at(0)) + abc.left(2);
}

// The characters asked: those answered before, topped up to the start and
// by one when the window is passed, in the order chosen.
void TestMorseExercises::charactersBroughtIn()
{
    QFETCH(QString, answered);
    QFETCH(QString, recent);
    QFETCH(int, order);
    QFETCH(QString, asked);
    ExerciseBuilder builder;
    addMorseExercises(builder);
    Exercise e = *exerciseOf(builder.exercises, morseCharactersKey + QStringLiteral("sound"));
    QVERIFY(e.koch);
    e.deck = koch::deckInOrder(*e.pool, e.deck, koch::Order(order));
    ExerciseProgress progress;
    const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    for (QChar c : answered)
        progress.cards.insert(c, cardAfter(nullptr, true, now));
    progress.recent = recent;
    QString expected;
    const QString inOrder = koch::orderCharacters(koch::Order(order));
    for (QChar c : inOrder)
        if (asked.contains(c))
            expected += c;
    QCOMPARE(activeIds(e, progress), expected);
}

// Through rounds as the window draws them: every answer right brings a
// character in once the window holds enough answers, a wrong answer now and
// then at most as often as the share allows does not stop it.
void TestMorseExercises::rulePassedByAnswering()
{
    ExerciseBuilder builder;
    addMorseExercises(builder);
    const QList<Exercise> all = builder.exercises;
    int index = 0;
    while (all.at(index).key != morseCharactersKey + QStringLiteral("light"))
        ++index;
    const Exercise &e = all.at(index);
    Progress progress;
    std::mt19937 random(3);
    QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    const QString first = activeIds(e, {});
    QCOMPARE(first.size(), koch::startCharacters);
    int answers = 0;
    // Rounds until a character comes in, every answer right.
    while (activeIds(e, progress.exercises.value(e.key)).size() == koch::startCharacters) {
        Round round =
            startRound(all, index, progress.exercises.value(e.key), longRound, now.date(), random);
        QCOMPARE(round.questions.size(), longRound);
        for (int i = 1; i < round.questions.size(); ++i)
            QVERIFY(round.questions[i].deckPosition != round.questions[i - 1].deckPosition);
        while (!round.finished()) {
            now = now.addSecs(5);
            QVERIFY(
                answerTyped(round, all, progress, e.card(round.current().deckPosition).id, now));
            ++answers;
        }
        QVERIFY2(answers <= 3 * koch::windowAnswers, "no character came in");
    }
    QVERIFY(answers >= koch::windowAnswers);
    QCOMPARE(activeIds(e, progress.exercises.value(e.key)),
             koch::orderCharacters(koch::Order::Koch).left(koch::startCharacters + 1));
    // The newcomer is asked in the next round, and its first answer starts
    // the window anew.
    Round round =
        startRound(all, index, progress.exercises.value(e.key), shortRound, now.date(), random);
    bool asked = false;
    while (!round.finished()) {
        const QString id = e.card(round.current().deckPosition).id;
        const bool newcomer = !progress.exercises.value(e.key).cards.contains(id);
        answerTyped(round, all, progress, id, now = now.addSecs(5));
        if (newcomer) {
            asked = true;
            QCOMPARE(progress.exercises.value(e.key).recent, QStringLiteral("1"));
        }
    }
    QVERIFY(asked);
    QCOMPARE(activeIds(e, progress.exercises.value(e.key)).size(), koch::startCharacters + 1);
}

// What decides the rule is in the progress file: saved and read back, the
// same characters are asked.
void TestMorseExercises::ruleSurvivesRestart()
{
    ExerciseBuilder builder;
    addMorseExercises(builder);
    const Exercise &e =
        *exerciseOf(builder.exercises, morseCharactersKey + QStringLiteral("sound-light"));
    const QString koch = koch::orderCharacters(koch::Order::Koch);
    const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    QTemporaryDir folder;
    {
        Progress progress;
        for (int i = 0; i < koch::startCharacters; ++i)
            recordAnswer(progress, e.key, koch.at(i), true, {}, now);
        progress.exercises[e.key].recent = windowOf(koch::windowAnswers - rightNeeded());
        ProgressStore store(folder.path(), [&] { return now; });
        QString error;
        QVERIFY2(store.save(progress, &error), qPrintable(error));
    }
    ProgressStore store(folder.path(), [&] { return now; });
    const Progress read = store.load();
    QCOMPARE(read.exercises.value(e.key).recent, windowOf(koch::windowAnswers - rightNeeded()));
    QCOMPARE(activeIds(e, read.exercises.value(e.key)), koch.left(koch::startCharacters + 1));
}

// The start page counts as new only the characters brought in and not yet
// answered; the share learnt is of all of them.
void TestMorseExercises::newOnTheStartPage()
{
    ExerciseBuilder builder;
    addMorseExercises(builder);
    const Exercise &e =
        *exerciseOf(builder.exercises, morseCharactersKey + QStringLiteral("sound"));
    const QDate today(2027, 3, 1);
    Progress progress;
    QCOMPARE(exerciseStatus(e, progress, today).fresh, koch::startCharacters);
    const QString koch = koch::orderCharacters(koch::Order::Koch);
    recordAnswer(progress, e.key, koch.left(1), true, {}, QDateTime(today, QTime(9, 0), Qt::UTC));
    QCOMPARE(exerciseStatus(e, progress, today).fresh, koch::startCharacters - 1);
    recordAnswer(progress, e.key, koch.mid(1, 1), true, {}, QDateTime(today, QTime(9, 1), Qt::UTC));
    QCOMPARE(exerciseStatus(e, progress, today).fresh, 0);
    progress.exercises[e.key].recent = windowOf(0);
    QCOMPARE(exerciseStatus(e, progress, today).fresh, 1);
    QCOMPARE(exerciseStatus(e, progress, today).masteredPercent, 0);
}

void TestMorseExercises::recentInTheFile_data()
{
    QTest::addColumn<QString>("recent"); // as written in the file
    QTest::addColumn<bool>("read");
    QTest::newRow("answers") << "\"0110\"" << true;
    QTest::newRow("empty") << "\"\"" << true;
    QTest::newRow("at the bound") << '"' + QString(recentAnswersLimit, u'1') + '"' << true;
    QTest::newRow("over the bound") << '"' + QString(recentAnswersLimit + 1, u'1') + '"' << false;
    QTest::newRow("another character") << "\"0120\"" << false;
    QTest::newRow("a number") << "101" << false;
}

// The latest answers in the file are read only as what they are.
void TestMorseExercises::recentInTheFile()
{
    QFETCH(QString, recent);
    QFETCH(bool, read);
    Progress progress;
    const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    recordAnswer(progress, QStringLiteral("morse/characters/sound"), QStringLiteral("K"), true, {},
                 now);
    progress.exercises[QStringLiteral("morse/characters/sound")].recent = QStringLiteral("01");
    QByteArray json = progressToJson(progress);
    QVERIFY(json.contains("\"recent\":\"01\""));
    json.replace("\"recent\":\"01\"", "\"recent\":" + recent.toUtf8());
    Progress back;
    QCOMPARE(progressFromJson(json, back, now), read);
    if (read)
        QCOMPARE('"' + back.exercises.value(QStringLiteral("morse/characters/sound")).recent + '"',
                 recent);
}

// The letters and figures: one card each, typed as itself, asked in the
// usual order of the method; one exercise for each way of sending.
void TestMorseExercises::characterExercises()
{
    const QList<Exercise> all = buildExercises(realDataFolder());
    const QString expected = koch::orderCharacters(koch::Order::Koch);
    for (const char *channel : {"sound", "light", "sound-light"}) {
        const Exercise *e = exerciseOf(all, morseCharactersKey + QLatin1String(channel));
        QVERIFY2(e, channel);
        QVERIFY(isMorse(e->question));
        QVERIFY(e->typedAnswers());
        QCOMPARE(e->typedLength(), 1);
        QString ids;
        for (int p = 0; p < e->deck.size(); ++p) {
            const Card &card = e->card(p);
            QCOMPARE(card.typed, card.id);
            QVERIFY2(!morse::codeOf(card.id.at(0)).isEmpty(), qPrintable(card.id));
            ids += card.id;
        }
        QCOMPARE(ids, expected);
    }
    QCOMPARE(koch::orderCharacters(koch::Order::Alphabet).size(), expected.size());
}

// The procedure signals: a card for each signal with a meaning in the file,
// the meaning as the file gives it; a damaged or missing file leaves out what
// it does not give.
void TestMorseExercises::procedureSignals()
{
    const QString key = QStringLiteral("morse/procedure/sound-light-meaning");
    const QList<Exercise> real = buildExercises(realDataFolder());
    const Exercise *e = exerciseOf(real, key);
    QVERIFY(e);
    QCOMPARE(e->deck.size(), morse::procedureSignalCount);

    QTemporaryDir folder;
    QVERIFY(writeDataFile(folder.path(), morsemeanings::file,
                          {QStringLiteral("Заголовок"), QStringLiteral("AR,Конец."),
                           QStringLiteral("ZZZ,Нет такого сигнала."), QStringLiteral("K,"),
                           QStringLiteral("SOS,\"Бедствие, помощь.\"")}));
    const QList<Exercise> small = buildExercises(folder.path());
    e = exerciseOf(small, key);
    QVERIFY(e);
    QCOMPARE(e->deck.size(), 2);
    QStringList got;
    for (int p = 0; p < e->deck.size(); ++p)
        got << e->card(p).id + u'=' + e->card(p).meaning;
    got.sort();
    QCOMPARE(got,
             (QStringList{QStringLiteral("AR=Конец."), QStringLiteral("SOS=Бедствие, помощь.")}));
    // No file: no cards, and nothing else goes wrong.
    QTemporaryDir empty;
    const QList<Exercise> none = buildExercises(empty.path());
    e = exerciseOf(none, key);
    QVERIFY(!e || e->deck.isEmpty());
}

void TestMorseExercises::oneSymbolApart_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("apart");
    QTest::newRow("dot for dash") << ".-"
                                  << "--" << true;
    QTest::newRow("dash for dot at the end") << "..."
                                             << "..-" << true;
    QTest::newRow("one dot more") << ".."
                                  << "..." << true;
    QTest::newRow("one dash more in front") << ".-"
                                            << "-.-" << true;
    QTest::newRow("the same") << ".-"
                              << ".-" << false;
    QTest::newRow("two changed") << ".."
                                 << "--" << false;
    QTest::newRow("two more") << "."
                              << "..." << false;
    QTest::newRow("a blank more is no symbol") << "..."
                                               << ". .." << false;
}

void TestMorseExercises::oneSymbolApart()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, apart);
    QCOMPARE(training::oneSymbolApart(a, b), apart);
    QCOMPARE(training::oneSymbolApart(b, a), apart);
}

// The wrong answers that teach for a character are the characters of its
// kind that sound one symbol apart, every one of them; the answers the
// learner confused come first.
void TestMorseExercises::lookAlikesOffered()
{
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise &e = *exerciseOf(all, morseCharactersKey + QStringLiteral("sound"));
    const Pool &pool = *e.pool;
    for (int i = 0; i < pool.cards.size(); ++i) {
        const Card &card = pool.cards[i];
        const QString sent = morse::codeOf(card.id.at(0));
        QList<int> expected;
        for (int j = 0; j < pool.cards.size(); ++j)
            if (pool.cards[j].group == card.group &&
                training::oneSymbolApart(sent, morse::codeOf(pool.cards[j].id.at(0))))
                expected.append(j);
        QList<int> got = teachingCandidates(e, i);
        std::sort(got.begin(), got.end());
        QVERIFY2(got == expected, qPrintable(card.id));
    }
    // A signal of a subsection heard: the codes of its subsection that
    // differ from it in one letter, that letter one symbol apart, teach.
    const Exercise &heard = *exerciseOf(all, QStringLiteral("general/or1/sound-code"));
    int pairs = 0;
    for (int p = 0; p < heard.deck.size(); ++p) {
        const int asked = heard.deck.at(p);
        const QString code = heard.pool->cards.at(asked).code;
        const QList<int> got = teachingCandidates(heard, asked);
        for (int other : heard.deck) {
            const QString near = heard.pool->cards.at(other).code;
            qsizetype at = -1;
            int differ = 0;
            for (qsizetype k = 0; near.size() == code.size() && k < code.size(); ++k)
                if (near[k] != code[k]) {
                    at = k;
                    ++differ;
                }
            if (differ != 1 ||
                !training::oneSymbolApart(morse::codeOf(code[at]), morse::codeOf(near[at])))
                continue;
            ++pairs;
            QVERIFY2(got.contains(other), qPrintable(code + u' ' + near));
        }
    }
    QVERIFY(pairs > 0);

    // "E" is one symbol from "I", "T" and more; "Q", taken for it before,
    // comes first.
    const int eCard = pool.byId.value(QStringLiteral("E"));
    const QList<int> confused = teachingCandidates(e, eCard, {QStringLiteral("Q")});
    QCOMPARE(confused.first(), pool.byId.value(QStringLiteral("Q")));
    QVERIFY(confused.contains(pool.byId.value(QStringLiteral("I"))));
}

// A sound exercise with no sound server says so plainly, and an answer is
// still taken and judged.
void TestMorseExercises::choicesFromCharactersInPlay_data()
{
    QTest::addColumn<int>("taught"); // the first characters of the order answered
    QTest::addColumn<int>("order");
    for (int taught : {2, 3, 4, 10})
        QTest::addRow("%d by Koch", taught) << taught << int(koch::Order::Koch);
    QTest::newRow("3 A-Z") << 3 << int(koch::Order::Alphabet);
}

// The wrong answers offered are characters the learner has been taught, and
// only while those are too few the ones next in the order; whether the
// question comes from a new round or from the mistakes and the daily review.
void TestMorseExercises::choicesFromCharactersInPlay()
{
    QFETCH(int, taught);
    QFETCH(int, order);
    ExerciseBuilder builder;
    addMorseExercises(builder);
    QList<Exercise> all = builder.exercises;
    int index = 0;
    while (all.at(index).key != morseCharactersKey + QStringLiteral("sound-light"))
        ++index;
    Exercise &e = all[index];
    e.deck = koch::deckInOrder(*e.pool, e.deck, koch::Order(order));
    const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    Progress progress;
    ExerciseProgress &state = progress.exercises[e.key];
    for (int position = 0; position < taught; ++position)
        state.cards.insert(e.card(position).id, cardAfter(nullptr, true, now));
    QSet<int> inPlay;
    for (int position : koch::activeDeck(e, state))
        inPlay.insert(e.deck.at(position));
    QCOMPARE(inPlay.size(), taught);
    // The fewest from outside that make a question full, in deck order.
    const int wrongAnswers = answersPerQuestion - 1;
    const int fromOutside = qMax(0, wrongAnswers - (taught - 1));
    QSet<int> next;
    for (int position = 0; position < e.deck.size() && next.size() < fromOutside; ++position)
        if (!inPlay.contains(e.deck.at(position)))
            next.insert(e.deck.at(position));

    std::mt19937 random(11);
    QList<Question> questions =
        startRound(all, index, state, longRound, now.date(), random).questions;
    for (int position : koch::activeDeck(e, state)) {
        Question q;
        q.exercise = index;
        q.deckPosition = position;
        q.choices = choicesFor(e, position, progress, random);
        questions.append(q);
    }
    QVERIFY(!questions.isEmpty());
    for (const Question &q : std::as_const(questions)) {
        const QString asked = e.card(q.deckPosition).id;
        QCOMPARE(questionFault(e, q.deckPosition, q.choices), QString());
        QCOMPARE(q.choices.size(), answersPerQuestion);
        int outside = 0;
        for (int choice : q.choices) {
            if (choice == e.deck.at(q.deckPosition))
                continue;
            const QString offered = e.pool->cards.at(choice).id;
            QVERIFY2(inPlay.contains(choice) || next.contains(choice),
                     qPrintable(offered + QStringLiteral(" offered for ") + asked));
            outside += inPlay.contains(choice) ? 0 : 1;
        }
        QCOMPARE(outside, fromOutside);
    }
}

void TestMorseExercises::soundUnavailableStillAnswers()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 4);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.chooseExercise(indexOf(w, morseCharactersKey + QStringLiteral("sound")));
    MorsePrompt *prompt = w.morseQuestion();
    QVERIFY(prompt->isVisible());
    QTRY_VERIFY(prompt->soundLine()->text().startsWith(MorsePrompt::unavailableWord));
    QVERIFY(prompt->soundLine()->text().size() > MorsePrompt::unavailableWord.size());
    // By sound only, nothing to see but that it is sound.
    QVERIFY(!prompt->lamp()->isVisible());
    QVERIFY(prompt->soundIndicator()->isVisible());
    const Card asked = askedCard(w);
    auto *edit = w.findChild<QLineEdit *>(QStringLiteral("typedEdit"));
    QTest::keyClicks(edit, asked.id);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.round().results, QList<bool>{true});
    // After the answer: the character and its dots and dashes.
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("morseWritten"))
                ->text()
                .contains(morse::codeOf(asked.id.at(0))));

    // By light and sound, without sound the lamp still flashes.
    w.chooseExercise(indexOf(w, morseCharactersKey + QStringLiteral("sound-light")));
    QTRY_VERIFY(prompt->soundLine()->text().startsWith(MorsePrompt::unavailableWord));
    QTRY_VERIFY(prompt->lamp()->isLit());
}

// A character typed on the Russian layout is the Latin letter of its key.
void TestMorseExercises::typedInRussianLayout()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 9);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.chooseExercise(indexOf(w, morseCharactersKey + QStringLiteral("light")));
    for (bool right : {true, false}) {
        const QString id = askedCard(w).id;
        QVERIFY(id.at(0).isLetter());
        // The answer or, for a wrong one, another letter.
        const QChar latin = right ? id.at(0) : QChar(id.at(0) == u'Q' ? u'W' : u'Q');
        const QChar key = russianKeyOf(latin);
        QVERIFY(!key.isNull());
        QWidget *focused = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, key.toUpper().unicode(), Qt::NoModifier, QString(key));
        QApplication::sendEvent(focused, &press);
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(w.round().results.last(), right);
        QTest::keyClick(&w, Qt::Key_Return);
    }
}

// Ctrl+R sends the question again; another question, the end of the round
// and the window's closing stop it.
void TestMorseExercises::replayAndStop()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 6);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const int index = indexOf(w, morseCharactersKey + QStringLiteral("light"));
    w.askCards(index, {0, 1});
    MorseLamp *lamp = w.morseQuestion()->lamp();
    QVERIFY(lamp->isRunning());
    QTRY_VERIFY(!lamp->isRunning()); // the character is sent once
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(lamp->isRunning());
    QCOMPARE(w.round().results.size(), 0); // R with Ctrl is no answer
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClick(&w, Qt::Key_Return); // the next question
    QVERIFY(lamp->isRunning());
    QTest::keyClick(&w, Qt::Key_F1);
    QTRY_VERIFY(!lamp->isRunning());
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(lamp->isRunning());
    QTest::keyClick(&w, Qt::Key_Return); // the round ends
    QCOMPARE(w.page(), int(TrainingWindow::SummaryPage));
    QVERIFY(!lamp->isRunning());

    w.askCards(index, {2});
    QVERIFY(lamp->isRunning());
    w.close();
    QVERIFY(!lamp->isRunning());
}

// The order chosen under the question counts from the next round and is
// kept for the next window.
void TestMorseExercises::orderChosen()
{
    QTemporaryDir progress;
    const QString key = morseCharactersKey + QStringLiteral("light");
    const auto askedInRound = [&](const TrainingWindow &w) {
        QString ids;
        for (const Question &q : w.round().questions) {
            const QString id = w.exercises()[q.exercise].card(q.deckPosition).id;
            if (!ids.contains(id))
                ids += id;
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    for (koch::Order order : koch::orders) {
        {
            TrainingWindow w(realDataFolder(), progress.path(), 8);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.chooseExercise(indexOf(w, key));
            QComboBox *chooser = w.morseQuestion()->orderChooser();
            QVERIFY(chooser->isVisible());
            chooser->setCurrentIndex(chooser->findData(int(order)));
            emit chooser->activated(chooser->currentIndex());
            w.chooseExercise(indexOf(w, key));
            QString expected = koch::orderCharacters(order).left(koch::startCharacters);
            std::sort(expected.begin(), expected.end());
            QCOMPARE(askedInRound(w), expected);
        }
        TrainingWindow again(realDataFolder(), progress.path(), 8);
        QCOMPARE(again.morseQuestion()->order(), order);
        QTemporaryDir fresh;
        TrainingWindow other(realDataFolder(), fresh.path(), 8);
        other.chooseExercise(indexOf(other, key));
        QString expected = koch::orderCharacters(order).left(koch::startCharacters);
        std::sort(expected.begin(), expected.end());
        QCOMPARE(askedInRound(other), expected);
    }
}

QTEST_MAIN(TestMorseExercises)
#include "test_morseexercises.moc"
