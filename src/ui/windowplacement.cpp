// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

namespace {

// Before the window manager has framed a window its frame is not known; a
// title bar and borders of this size are allowed for meanwhile.
constexpr QMargins assumedFrame(4, 32, 4, 4);

// One key per window name inside the shared settings file, so two windows kept under the same name
// would overwrite each other's place.
QString geometryKey(const QString &name)
{
    return QStringLiteral("windows/%1").arg(name);
}

} // namespace

// Being a child of the window, the placement is deleted with it by Qt. The event filter is its
// only source of news: showing, hiding and closing all arrive through eventFilter.
WindowPlacement::WindowPlacement(QWidget *window, const QString &name, QSize firstSize)
    : QObject(window), window(window), name(name), firstSize(firstSize)
{
    window->installEventFilter(this);
}

// The size is set at once, but the position waits for the first Show event, which calls place.
WindowPlacement *WindowPlacement::keep(QWidget *window, const QString &name, QSize firstSize)
{
    window->resize(firstSize);
    return new WindowPlacement(window, name, firstSize);
}

QString WindowPlacement::settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/windows.ini");
}

// Shrinks first, then moves, since the limits for the position depend on the final size. On a
// 1920x1080 screen at 0,0 with margins 4, 32, 4, 4 the inside runs from 4 to 1915 across; a window
// 800 wide at left 1500 is moved to 1915 - 800 + 1 = 1116.
QRect WindowPlacement::fitted(QRect wanted, QRect screen, QMargins frame)
{
    const QRect inside = screen.marginsRemoved(frame);
    QRect r = wanted;
    // The inner qMax keeps the upper limit at 1 or more, even where the margins use up the whole
    // screen.
    r.setWidth(qBound(1, r.width(), qMax(1, inside.width())));
    r.setHeight(qBound(1, r.height(), qMax(1, inside.height())));
    // QRect::right() is left + width - 1, hence the + 1 here and, for bottom(), in the next step.
    r.moveLeft(qBound(inside.left(), r.left(), inside.right() - r.width() + 1));
    r.moveTop(qBound(inside.top(), r.top(), inside.bottom() - r.height() + 1));
    return r;
}

void WindowPlacement::place()
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    const QRect saved = settings.value(geometryKey(name)).toRect();
    QScreen *screen = nullptr;
    // A missing entry reads as an invalid rectangle. A saved centre that lies on no present screen
    // gives null, and the parent's screen, then the window's own, is tried.
    if (saved.isValid())
        screen = QGuiApplication::screenAt(saved.center());
    if (!screen && window->parentWidget())
        screen = window->parentWidget()->screen();
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect wanted = saved;
    if (!wanted.isValid()) {
        const QWidget *over = window->parentWidget();
        const QPoint centre =
            over && over->isVisible() ? over->frameGeometry().center() : area.center();
        wanted = QRect(QPoint(), firstSize.expandedTo(window->minimumSize()));
        wanted.moveCenter(centre);
    }
    window->setGeometry(fitted(wanted, area, assumedFrame));
}

// Once the frame is known, a window whose frame still sticks out is moved in.
void WindowPlacement::fitFrame()
{
    QScreen *screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // The frame's thickness on each side, measured as the gap between the outer and the inner
    // rectangle.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const QRect area = screen->availableGeometry();
    if (area.contains(frame))
        return;
    window->setGeometry(fitted(inner, area, margins.isNull() ? assumedFrame : margins));
}

void WindowPlacement::remember() const
{
    // Until the first Show has been handled the geometry is not one the user chose, so it must not
    // replace the saved one.
    if (!placed)
        return;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(geometryKey(name), window->geometry());
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window) {
        switch (event->type()) {
        case QEvent::Show:
            // Only the first Show places the window; later ones leave it where it stands. The zero
            // timer puts fitFrame off until control is back in the event loop.
            if (!placed) {
                place();
                placed = true;
                QTimer::singleShot(0, this, &WindowPlacement::fitFrame);
            }
            break;
        case QEvent::Hide:
        case QEvent::Close:
            remember();
            break;
        default:
            break;
        }
    }
    // The events are only watched: the base class returns false, so the window still receives
    // them.
    return QObject::eventFilter(watched, event);
}
