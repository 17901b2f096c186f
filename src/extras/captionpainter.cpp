// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/captionpainter.h"

#include "extras/captionbuttons.h"
#include "ui/appearance.h"
#include "ui/plaintext.h"
#include "ui/systemcolors.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWidget>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int minimumCaptionImageHeight = 50;

const QRgb captionTextColor = qRgb(255, 255, 255);
const QRgb gradientStart = qRgb(0, 0, 0);
const QString painterName = QStringLiteral("captionPainter");

// The desktop's caption font; `known` is false when the desktop names none,
// and the caption then uses the window's own font.
struct CaptionFont
{
    QFont font;
    bool known = false;
};

CaptionFont desktopCaptionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    const bool known = !font.family().isEmpty() &&
                       (font.pointSizeF() > 0 || font.pixelSize() > 0) &&
                       QFontMetrics(font).height() > 0;
    if (known)
        font = withLoadedFamily(font);
    // Every property counts as set, or a painter would take its own font's
    // family and size instead.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return {font, known};
}

enum class CaptionButton { None, Minimize, Maximize, Close };

CaptionButton buttonAt(const CaptionGeometry &geometry, QPoint position)
{
    if (geometry.minimizeRect.contains(position))
        return CaptionButton::Minimize;
    if (geometry.maximizeRect.contains(position))
        return CaptionButton::Maximize;
    if (geometry.closeRect.contains(position))
        return CaptionButton::Close;
    return CaptionButton::None;
}

QImage renderCaptionImage(const QWidget *window, const QIcon &icon, const QFont &font,
                          const CaptionMetrics &m, const CaptionGeometry &geometry, QRgb start,
                          QRgb end)
{
    const int width = window->width();
    if (width <= 0)
        return {};
    const qreal ratio = window->devicePixelRatioF();
    const int height = std::max(minimumCaptionImageHeight, m.F + m.H);
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A last band wider than the others lets the copied block reach past the
    // gradient; that rest shows the end colour.
    image.fill(end);

    QPainter painter(&image);
    const std::vector<QRgb> colors = fillGradientColors(geometry.n, start, end);
    for (int i = 0; i < geometry.n; ++i)
        painter.fillRect(geometry.bands.at(i), QColor(colors[std::size_t(i)]));

    if (!icon.isNull())
        icon.paint(&painter, geometry.iconRect);

    const QString title = captionTitle(window->windowTitle());
    if (!title.isEmpty() && geometry.textRect.width() > 0) {
        painter.setFont(font);
        painter.setPen(QColor(captionTextColor));
        // Measured on the image itself, whose dpi may differ from the screen's.
        const QString shown =
            painter.fontMetrics().elidedText(title, Qt::ElideRight, geometry.textRect.width());
        painter.drawText(geometry.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shown);
    }
    return image;
}

bool inCaptionBar(const QWidget *window, const CaptionMetrics &m, QPoint position)
{
    return QRect(m.F, m.F, window->width() - 2 * m.F, m.H - 1).contains(position);
}

// The frame and caption of one window: a child as large as the window, behind
// its client area and transparent for the mouse, so that it only paints. It
// watches the window for the mouse on the caption and for size and screen
// changes, and keeps the state of that window's caption.
class CaptionPainter : public QWidget
{
public:
    explicit CaptionPainter(QWidget *window)
        : QWidget(window), icon(window->windowIcon()), captionFont(desktopCaptionFont())
    {
        setObjectName(painterName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        lower();
        window->installEventFilter(this);
    }

    QIcon captionIcon() const { return icon; }
    QFont fontFor(const QWidget *window) const
    {
        return captionFont.known ? captionFont.font : window->font();
    }

    void layoutWindow()
    {
        QWidget *window = parentWidget();
        auto *client =
            window->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
        if (!client)
            return;
        const CaptionMetrics m = captionMetrics(window);
        client->move(m.F, m.F + m.H);
        window->setFixedSize(client->width() + 2 * m.F, client->height() + 2 * m.F + m.H);
        setGeometry(window->rect());
    }

    // The window menu: the window's own actions, then what the caption's
    // buttons do, with the keys that do it.
    void showSystemMenu(QPoint globalPosition)
    {
        QWidget *window = parentWidget();
        QMenu menu(window);
        const QList<QAction *> own = window->actions();
        if (!own.isEmpty()) {
            menu.addActions(own);
            menu.addSeparator();
        }
        QAction *minimize = menu.addAction(QStringLiteral("Свернуть"));
        menu.addAction(QStringLiteral("Развернуть"))->setEnabled(false);
        menu.addSeparator();
        QAction *close = menu.addAction(QStringLiteral("Закрыть"));
        close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
        QAction *chosen = menu.exec(globalPosition);
        if (chosen == minimize)
            window->showMinimized();
        else if (chosen == close)
            window->close();
    }

    // The menu opens under the icon, as it does from the keyboard.
    QPoint systemMenuPosition() const
    {
        const CaptionMetrics m = captionMetrics(parentWidget());
        return parentWidget()->mapToGlobal(QPoint(m.F, m.F + m.H));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QWidget *window = parentWidget();
        QPainter painter(this);
        const QPalette &palette = window->palette();
        painter.fillRect(rect(), palette.brush(QPalette::Button));
        qDrawWinPanel(&painter, rect(), palette, false, nullptr);

        const QRgb end =
            systemColor(window->isActiveWindow() ? colorActiveCaption : colorInactiveCaption).rgb();
        const CaptionMetrics m = captionMetrics(window);
        const CaptionGeometry geometry = captionGeometry(window->width(), m, !icon.isNull());
        const QImage image =
            renderCaptionImage(window, icon, fontFor(window), m, geometry, gradientStart, end);
        if (image.isNull())
            return;
        // Behind the buttons the bar keeps the colour the gradient ends in.
        const int restLeft = geometry.copyRect.x() + geometry.copyRect.width();
        painter.fillRect(QRect(restLeft, m.F, width() - m.F - restLeft, m.H - 1), QColor(end));
        const qreal ratio = image.devicePixelRatio();
        const QRectF source(geometry.copyRect.x() * ratio, geometry.copyRect.y() * ratio,
                            geometry.copyRect.width() * ratio, geometry.copyRect.height() * ratio);
        painter.drawImage(QRectF(geometry.copyRect), image, source);

        drawCaptionButton(painter, geometry.minimizeRect, Glyph::Minimize, true,
                          pressedButton == CaptionButton::Minimize, palette);
        drawCaptionButton(painter, geometry.maximizeRect, Glyph::Maximize, false, false, palette);
        drawCaptionButton(painter, geometry.closeRect, Glyph::Close, true,
                          pressedButton == CaptionButton::Close, palette);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange)
            update();
        QWidget::changeEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parentWidget())
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            return false;
        case QEvent::Show:
            // The screen the window really opens on may have another dpi.
            layoutWindow();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return handleMouse(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    bool handleMouse(QMouseEvent *event)
    {
        QWidget *window = parentWidget();
        const CaptionMetrics m = captionMetrics(window);
        const CaptionGeometry geometry = captionGeometry(window->width(), m, !icon.isNull());
        const QPoint position = event->position().toPoint();
        const CaptionButton under = buttonAt(geometry, position);

        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (event->button() == Qt::RightButton && under == CaptionButton::None &&
                inCaptionBar(window, m, position)) {
                showSystemMenu(event->globalPosition().toPoint());
                return true;
            }
            if (event->button() != Qt::LeftButton)
                return inCaptionBar(window, m, position);
            if (!icon.isNull() && geometry.iconRect.contains(position)) {
                showSystemMenu(systemMenuPosition());
                return true;
            }
            if (under == CaptionButton::Minimize || under == CaptionButton::Close) {
                pressedButton = under;
                update();
                return true;
            }
            if (under == CaptionButton::None && inCaptionBar(window, m, position)) {
                if (QWindow *handle = window->windowHandle())
                    handle->startSystemMove();
                return true;
            }
            return under != CaptionButton::None;
        case QEvent::MouseButtonRelease: {
            if (pressedButton == CaptionButton::None)
                return inCaptionBar(window, m, position);
            const CaptionButton pressed = std::exchange(pressedButton, CaptionButton::None);
            update();
            if (pressed == under && pressed == CaptionButton::Minimize)
                window->showMinimized();
            else if (pressed == under && pressed == CaptionButton::Close)
                window->close();
            return true;
        }
        default:
            // Double clicks would maximise, and maximising is switched off.
            return inCaptionBar(window, m, position);
        }
    }

    const QIcon icon;
    const CaptionFont captionFont;
    CaptionButton pressedButton = CaptionButton::None;
};

// Between the caption's own buttons and the window buttons.
constexpr int actionGroupGap = 4;

class CaptionActionButton;
QList<CaptionActionButton *> captionActionButtons(const QWidget *window);

// A button of the caption that triggers an action of the window.
class CaptionActionButton : public QAbstractButton
{
public:
    CaptionActionButton(QWidget *window, QAction *action, Glyph glyph, const QString &tip)
        : QAbstractButton(window), glyph(glyph), order(captionActionButtons(window).size() - 1)
    {
        setObjectName(action->objectName() + QStringLiteral("Button"));
        setToolTip(plainToolTip(tip));
        setAccessibleName(tip);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
        window->installEventFilter(this);
        place();
    }

    // Left to right in the order made, ending just left of Minimize.
    void place()
    {
        QWidget *window = parentWidget();
        const CaptionMetrics m = captionMetrics(window);
        const CaptionGeometry geometry = captionGeometry(window->width(), m, true);
        const qsizetype fromRight = captionActionButtons(window).size() - 1 - order;
        const QRect minimize = geometry.minimizeRect;
        setGeometry(
            minimize.translated(-actionGroupGap - int(fromRight + 1) * minimize.width(), 0));
        raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        drawCaptionButton(painter, rect(), glyph, isEnabled(), isDown(), palette());
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(3, 3, -3, -3);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
             event->type() == QEvent::ScreenChangeInternal))
            place();
        return false;
    }

private:
    const Glyph glyph;
    // How many were made before it (the list holds it already): raise()
    // reorders the window's children.
    const qsizetype order;
};

// The window's caption buttons in the order they were made. (The class has no
// meta-object of its own, so a plain findChildren would list every button.)
QList<CaptionActionButton *> captionActionButtons(const QWidget *window)
{
    QList<CaptionActionButton *> buttons;
    for (QAbstractButton *button :
         window->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (auto *own = dynamic_cast<CaptionActionButton *>(button))
            buttons.append(own);
    }
    return buttons;
}

CaptionPainter *frameOf(const QWidget *window)
{
    return window->findChild<CaptionPainter *>(painterName, Qt::FindDirectChildrenOnly);
}

} // namespace

CaptionMetrics captionMetrics(const QWidget *window)
{
    return captionMetricsForScreen(window ? window->screen() : nullptr);
}

void installCaptionPainter(QWidget *window)
{
    // Each window keeps its own painter, made at its first request.
    if (!window || frameOf(window))
        return;

    const bool wasVisible = window->isVisible();
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    auto *frame = new CaptionPainter(window);
    frame->layoutWindow();
    // Without the system's caption the window brings its own window-menu keys.
    auto *menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    QObject::connect(menuKey, &QShortcut::activated, frame,
                     [frame] { frame->showSystemMenu(frame->systemMenuPosition()); });
    auto *closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
    QObject::connect(closeKey, &QShortcut::activated, window, &QWidget::close);
    // Changing the window flags hides a shown window.
    if (wasVisible)
        window->show();
}

QAbstractButton *addCaptionAction(QWidget *window, QAction *action, Glyph glyph, const QString &tip)
{
    auto *button = new CaptionActionButton(window, action, glyph, tip);
    // Those made before move one place left.
    for (CaptionActionButton *other : captionActionButtons(window))
        other->place();
    return button;
}

QImage renderCaption(QWidget *window, bool active)
{
    if (!window)
        return {};
    const CaptionPainter *frame = frameOf(window);
    const QIcon icon = frame ? frame->captionIcon() : window->windowIcon();
    const CaptionFont desktop = frame ? CaptionFont{} : desktopCaptionFont();
    const QFont font = frame           ? frame->fontFor(window)
                       : desktop.known ? desktop.font
                                       : window->font();
    const CaptionMetrics m = captionMetrics(window);
    const CaptionGeometry geometry = captionGeometry(window->width(), m, !icon.isNull());
    const QRgb end = systemColor(active ? colorActiveCaption : colorInactiveCaption).rgb();
    return renderCaptionImage(window, icon, font, m, geometry, gradientStart, end);
}
