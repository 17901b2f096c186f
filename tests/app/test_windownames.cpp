// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a screen reader meets in each window has a name: the main
// window, the about window, the finder and the trainer, walked through their
// accessible trees as shown.
#include "extras/aboutbutton.h"
#include "extras/aboutwindow.h"
#include "finder/finderwindow.h"
#include "support/datafixture.h"
#include "support/testwindow.h"
#include "training/trainingwindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

namespace {

// Roles that only hold other controls.
bool isContainer(QAccessible::Role role)
{
    // A node with one of these roles may go unnamed and is not counted, but collectUnnamed still
    // descends into it. Any role not listed counts as a control and needs a name.
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Grouping:
    case QAccessible::Pane:
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::PageTabList:
    case QAccessible::LayeredPane:
    case QAccessible::NoRole:
        return true;
    default:
        return false;
    }
}

// Walks the tree below `node` depth first, adding to `unnamed` and `controls` without resetting
// them. `node` itself is not examined, so the caller checks the root's name.
void collectUnnamed(QAccessibleInterface *node, const QString &path, QStringList &unnamed,
                    int &controls)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // Skipping an invisible child skips its whole subtree too.
        if (!child || child->state().invisible)
            continue;
        const QString name = child->text(QAccessible::Name);
        // The path tells a failure's place by role numbers and object names: the finder's line
        // edit, role 42, would read "finder/42:query" directly under the root.
        QString where = path + QLatin1Char('/') + QString::number(child->role());
        if (auto *object = child->object(); object && !object->objectName().isEmpty())
            where += QLatin1Char(':') + object->objectName();
        if (!isContainer(child->role())) {
            ++controls;
            // A name of nothing but blanks counts as none.
            if (name.trimmed().isEmpty())
                unnamed.append(where);
        }
        collectUnnamed(child, where, unnamed, controls);
    }
}

} // namespace

class TestWindowNames : public QObject
{
    Q_OBJECT

private slots:
    void everyControlNamed_data();
    void everyControlNamed();
};

void TestWindowNames::everyControlNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"main", "about", "finder", "finder with a code", "training"})
        QTest::newRow(window) << window;
}

void TestWindowNames::everyControlNamed()
{
    QFETCH(QString, window);
    const QString realData = realDataFolder();
    TestWindow main;
    QVERIFY(main.loadAndShow());
    stopTimers(*main.form);
    QTemporaryDir progress;
    // Owns the finder or the trainer; `shown` merely points at the window under test. Declared
    // after `progress`, it is destroyed first, so the trainer is gone before its folder is
    // removed.
    std::unique_ptr<QWidget> own;
    QWidget *shown = main.form.get();
    if (window == QLatin1String("about")) {
        click(main.form->controls().Image3);
        shown = main.form->about().aboutWindow();
    } else if (window.startsWith(QLatin1String("finder"))) {
        own = std::make_unique<FinderWindow>(realData);
        if (window.endsWith(QLatin1String("code")))
            own->findChild<QLineEdit *>(QStringLiteral("query"))->setText(QStringLiteral("CD3"));
        else
            own->findChild<QLineEdit *>(QStringLiteral("query"))->setText(QStringLiteral("судно"));
        shown = own.get();
    } else if (window == QLatin1String("training")) {
        own = std::make_unique<TrainingWindow>(realData, progress.path(), 7);
        shown = own.get();
    }
    QVERIFY(shown);
    shown->show();
    // Children of a window not yet shown report themselves invisible, and the walk would pass them
    // over.
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(root);
    QVERIFY2(!root->text(QAccessible::Name).isEmpty(), "the window has no name");
    QStringList unnamed;
    int controls = 0;
    collectUnnamed(root, window, unnamed, controls);
    // Without this a walk that met no control at all would pass, its list of unnamed ones being
    // empty.
    QVERIFY(controls > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestWindowNames)
#include "test_windownames.moc"
