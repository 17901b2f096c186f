// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random clicks, keys and wheel turns on the real main window,
// from a fixed seed, with what must always hold checked after every burst:
// one selector of each pair shown, the text area within its limits, the
// window still there and answering.
#include "support/datafixture.h"
#include "support/testwindow.h"

#include "app/form1.h"
#include "app/mainwindowcontrols.h"
#include "core/fieldreader.h"
#include "extras/clublink.h"
#include "ui/controls.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QWheelEvent>
#include <QtTest>

namespace {

constexpr quint32 seed = 71'2026;
constexpr int bursts = 100;
constexpr int eventsPerBurst = 100;
// The longest text any handler may show: a listing or a table at its limit.
constexpr qsizetype textLimit = tableTextLimit;

// The window over a copy of the real data. The fixture's use is kept to this
// one function.
std::unique_ptr<TestWindow> makeWindow()
{
    auto window = std::make_unique<TestWindow>(true);
    const QDir real(realDataFolder());
    for (const QString &name : real.entryList(QDir::Files)) {
        const QString to = window->folder.dataPath(name);
        QFile::remove(to);
        QFile::copy(real.filePath(name), to);
    }
    if (!window->loadAndShow())
        return nullptr;
    return window;
}

// Keys without modifiers: an Alt or Menu key would open a menu that waits for
// a person, and Alt+F4 closes the window.
const Qt::Key keys[] = {
    Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,  Qt::Key_Return, Qt::Key_Space,
    Qt::Key_Escape, Qt::Key_A,        Qt::Key_B,    Qt::Key_M,    Qt::Key_1,      Qt::Key_9};

QString brokenRule(Form1 &form)
{
    const MainControls &c = form.controls();
    const auto shown = [&form](const QWidget *w) { return w->isVisibleTo(&form); };
    if (shown(c.Combo3) != shown(c.Combo4) || shown(c.Combo5) != shown(c.Combo6))
        return QStringLiteral("a selector pair split");
    if (shown(c.Combo3) == shown(c.Combo5))
        return QStringLiteral("both or neither second-flag pairs shown");
    if (shown(c.Combo7) && shown(c.Combo8))
        return QStringLiteral("both subsection lists shown");
    if (c.Text1->text().size() > textLimit)
        return QStringLiteral("the text area beyond its limit");
    if (!form.isVisible())
        return QStringLiteral("the window is gone");
    return {};
}

} // namespace

class MonkeyTest : public QObject
{
    Q_OBJECT

private slots:
    void randomUse();
};

void MonkeyTest::randomUse()
{
    int boxes = 0;
    setMessageBoxResponder([&boxes](const QString &, MessageBoxStyles, const QString &) {
        ++boxes;
        return answerNo;
    });
    const auto restore = qScopeGuard([] { setMessageBoxResponder({}); });
    const std::unique_ptr<TestWindow> window = makeWindow();
    QVERIFY(window);
    Form1 &form = *window->form;
    form.clubLink().setUrlOpenerProgram(QStringLiteral("/bin/true"));
    QRandomGenerator random(seed);

    for (int burst = 0; burst < bursts; ++burst) {
        // The controls as they are now: a handler may show or hide some. Only
        // the main window's own: the finder and the trainer it opens are
        // windows of their own whose file and print dialogs wait for a person.
        QList<QPointer<QWidget>> targets;
        for (QWidget *w : form.findChildren<QWidget *>()) {
            if (w->window() == &form && w->isVisibleTo(&form) && w->width() > 0 && w->height() > 0)
                targets << w;
        }
        QVERIFY(!targets.isEmpty());
        for (int n = 0; n < eventsPerBurst; ++n) {
            // An earlier event of the burst may have closed a control or
            // shrunk it to nothing; such a draw is passed over.
            const QPointer<QWidget> target = targets.at(random.bounded(int(targets.size())));
            if (!target || target->width() <= 0 || target->height() <= 0)
                continue;
            const QPoint at(random.bounded(target->width()), random.bounded(target->height()));
            switch (random.bounded(10)) {
            case 0:
            case 1:
            case 2: {
                QWidget *focused = QApplication::focusWidget();
                if (!focused || focused->window() != &form)
                    focused = &form;
                QTest::keyClick(focused, keys[random.bounded(int(std::size(keys)))]);
                break;
            }
            case 3: {
                const int steps = random.bounded(2) ? 120 : -120;
                QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, steps),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(target, &wheel);
                break;
            }
            default:
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
                break;
            }
            // A drop-down list left open takes the next events; close it now and then.
            if (QWidget *popup = QApplication::activePopupWidget(); popup && random.bounded(4) == 0)
                popup->close();
        }
        QCoreApplication::processEvents();
        const QString broken = brokenRule(form);
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("burst %1: %2").arg(burst).arg(broken)));
    }
    // How often the exit question came up and was answered No.
    qInfo("message boxes answered: %d", boxes);
}

QTEST_MAIN(MonkeyTest)
#include "test_monkey.moc"
