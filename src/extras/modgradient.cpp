// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/modgradient.h"

#include "ui/systemcolors.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The classic sizes hold at 96 dpi and are scaled by captionMetricsForDpi(). The margins, insets
// and gaps below are used unscaled by captionGeometry(), at whatever dpi.
constexpr qreal baseDpi = 96.0;
constexpr int classicFrame = 4;
constexpr int classicButton = 18;
constexpr int classicButtonHeight = 18;
constexpr int classicCaption = 19;

// The three button cells are wider than the buttons drawn in them, so the
// gradient runs on 6 pixels into the cells.
constexpr int gradientIntoButtons = 6;
// A lower bound: the width is divided by this to get the number of bands, and the remainder makes
// them wider.
constexpr int minimumBandWidth = 8;
constexpr int textRightMargin = 10;
constexpr int textLeftPadding = 2;
// The copied block stops short of the last band's possible overhang.
constexpr int copyShortening = 8;
constexpr int minimumCaptionImageHeight = 50;
// Counted in UTF-16 units, before leading spaces are dropped.
constexpr int titleLimit = 254;
// The buttons are 4 pixels smaller than their cells; 2 pixels keep the close
// button off the frame and apart from the maximise button.
constexpr int buttonInset = 4;
constexpr int buttonGap = 2;

const QRgb captionTextColor = qRgb(255, 255, 255);
const QRgb gradientStart = qRgb(0, 0, 0);

// What the caption is drawn with when the desktop names no caption font:
// height 0, and the window's own font is used.
struct CaptionLogFont
{
    QFont font;
    int height = 0;
};

enum class CaptionButton { None, Minimize, Maximize, Close };

// A QPointer turns null when the window is destroyed, which makes captionWindowProc() and
// paintCaptionGradient() do nothing from then on.
QPointer<QWidget> hookedWindow;
// Taken once at installation; a window icon set later does not reach the caption of the hooked
// window.
QIcon hookedIcon;
// Stands for the window procedure the painter replaced: once set, no other
// window is ever hooked.
bool previousWindowProc = false;
CaptionLogFont captionLogFont;
// Set on a left press and cleared by the next release; between the two it makes
// paintCaptionGradient() draw that button sunken.
CaptionButton pressedButton = CaptionButton::None;

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. std::round would give 3 for the
// first and shift some gradient colours by one.
int roundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return int(below) + 1;
    if (fraction < 0.5)
        return int(below);
    return std::fmod(below, 2.0) == 0.0 ? int(below) : int(below) + 1;
}

QIcon captionIcon(const QWidget *window)
{
    return window == hookedWindow ? hookedIcon : window->windowIcon();
}

// The loaded caption font serves whichever window is asked about, not just the hooked one; before
// loadCaptionFont() has run the height is 0 and the window's font is taken.
QFont captionFontFor(const QWidget *window)
{
    return captionLogFont.height > 0 ? captionLogFont.font : window->font();
}

// Paints gradient, icon and title in window coordinates, so the caller can copy a rectangle to the
// same place in the window. The buttons are not part of the image.
QImage renderCaptionImage(const QWidget *window, const CaptionMetrics &m,
                          const CaptionGeometry &geometry, QRgb start, QRgb end)
{
    const int width = window->width();
    // A null image tells the caller that there is nothing to draw.
    if (width <= 0)
        return {};
    const qreal ratio = window->devicePixelRatioF();
    const int height = std::max(minimumCaptionImageHeight, m.F + m.H);
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    // Set before the painter opens, so that all drawing below is in logical pixels while the image
    // holds device pixels.
    image.setDevicePixelRatio(ratio);
    // A last band wider than the others lets the copied block reach past the
    // gradient; that rest shows the end colour.
    image.fill(end);

    QPainter painter(&image);
    const std::vector<QRgb> colors = fillGradientColors(geometry.n, start, end);
    for (int i = 0; i < geometry.n; ++i)
        painter.fillRect(geometry.bands.at(i), QColor(colors[std::size_t(i)]));

    const QIcon icon = captionIcon(window);
    if (!icon.isNull())
        icon.paint(&painter, geometry.iconRect);

    const QString title = captionTitle(window->windowTitle());
    // On a narrow window captionGeometry() reduces the text width to 0, and then no title is
    // drawn.
    if (!title.isEmpty() && geometry.textRect.width() > 0) {
        painter.setFont(captionFontFor(window));
        painter.setPen(QColor(captionTextColor));
        // Measured on the image itself, whose dpi may differ from the screen's.
        const QString shown =
            painter.fontMetrics().elidedText(title, Qt::ElideRight, geometry.textRect.width());
        painter.drawText(geometry.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shown);
    }
    return image;
}

enum class Glyph { Minimize, Maximize, Close };

void drawGlyph(QPainter &painter, const QRectF &r, Glyph glyph, const QColor &color)
{
    // The line thickness grows with the button but never drops below one pixel: a height of 14
    // gives 2, a height of 7 gives 1.
    const qreal stroke = std::max<qreal>(1.0, std::round(r.height() / 7.0));
    switch (glyph) {
    case Glyph::Minimize:
        painter.fillRect(QRectF(r.left() + r.width() * 0.29, r.top() + r.height() * 0.64,
                                r.width() * 0.43, stroke),
                         color);
        break;
    case Glyph::Maximize: {
        const QRectF box(r.left() + r.width() * 0.21, r.top() + r.height() * 0.14, r.width() * 0.57,
                         r.height() * 0.57);
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), stroke), color);
        painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), color);
        painter.fillRect(QRectF(box.left(), box.top(), 1, box.height()), color);
        painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), color);
        break;
    }
    case Glyph::Close: {
        QPen pen(color, stroke);
        // Flat caps end the strokes at the corners of the cross; the default square caps would
        // stretch them by half the pen width.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF cross(r.left() + r.width() * 0.29, r.top() + r.height() * 0.25,
                           r.width() * 0.43, r.height() * 0.43);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
        // The painter is shared with the buttons drawn next, whose edges and filled rectangles
        // should stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
    }
    }
}

void drawCaptionButton(QPainter &painter, const QRect &rect, Glyph glyph, bool enabled, bool sunken,
                       const QPalette &palette)
{
    const QBrush face = palette.brush(QPalette::Button);
    qDrawWinButton(&painter, rect, palette, sunken, &face);
    // A pressed button moves its glyph one pixel right and down, along with the sunken edge.
    const QRectF glyphRect = QRectF(rect).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    if (enabled) {
        drawGlyph(painter, glyphRect, glyph, palette.color(QPalette::ButtonText));
    } else {
        // Greyed the classic way: a light copy one pixel down-right under a dark one.
        drawGlyph(painter, glyphRect.translated(1, 1), glyph, palette.color(QPalette::Light));
        drawGlyph(painter, glyphRect, glyph, palette.color(QPalette::Dark));
    }
}

// Covers the whole window, so it has to come before the caption. Its painter ends on return, which
// matters because paintCaptionGradient() then opens another on the same window.
void paintFrame(QWidget *window)
{
    QPainter painter(window);
    const QPalette &palette = window->palette();
    painter.fillRect(window->rect(), palette.brush(QPalette::Button));
    qDrawWinPanel(&painter, window->rect(), palette, false, nullptr);
}

// Works outwards from the client's size, so running it again on every show does not make the
// window grow. With F = 4 and H = 19, a client of 300 by 200 moves to (4, 23) and the window
// becomes 308 by 227.
void layoutWindow(QWidget *window)
{
    auto *client =
        window->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
    // Without a direct child of that name the window keeps its size and nothing is moved out from
    // under the caption.
    if (!client)
        return;
    const CaptionMetrics m = captionMetrics(window);
    client->move(m.F, m.F + m.H);
    window->setFixedSize(client->width() + 2 * m.F, client->height() + 2 * m.F + m.H);
}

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

// The window menu of the caption: what the caption's buttons do, with the
// keys that do it.
void showSystemMenu(QWidget *window, QPoint globalPosition)
{
    QMenu menu(window);
    QAction *minimize = menu.addAction(QStringLiteral("Свернуть"));
    menu.addAction(QStringLiteral("Развернуть"))->setEnabled(false);
    menu.addSeparator();
    QAction *close = menu.addAction(QStringLiteral("Закрыть"));
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // exec() runs its own event loop and returns null when the menu is dismissed, which matches
    // neither action below.
    QAction *chosen = menu.exec(globalPosition);
    if (chosen == minimize)
        window->showMinimized();
    else if (chosen == close)
        window->close();
}

// The menu opens under the icon, as it does from the keyboard.
QPoint systemMenuPosition(const QWidget *window)
{
    const CaptionMetrics m = captionMetrics(window);
    return window->mapToGlobal(QPoint(m.F, m.F + m.H));
}

// One pixel less than H, the same height as the gradient bands, so the hit area matches what is
// painted.
bool inCaptionBar(const QWidget *window, const CaptionMetrics &m, QPoint position)
{
    return QRect(m.F, m.F, window->width() - 2 * m.F, m.H - 1).contains(position);
}

// Returns true to keep the event from the window and false to let it through. Hit areas come from
// the same captionGeometry() call as the painting, so both move together when the metrics change.
bool handleMouse(QWidget *window, QMouseEvent *event)
{
    const CaptionMetrics m = captionMetrics(window);
    const CaptionGeometry geometry =
        captionGeometry(window->width(), m, !captionIcon(window).isNull());
    const QPoint position = event->position().toPoint();
    const CaptionButton under = buttonAt(geometry, position);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A right click on a caption button fails this test and is swallowed by the next one
        // without opening a menu.
        if (event->button() == Qt::RightButton && under == CaptionButton::None &&
            inCaptionBar(window, m, position)) {
            showSystemMenu(window, event->globalPosition().toPoint());
            return true;
        }
        if (event->button() != Qt::LeftButton)
            return inCaptionBar(window, m, position);
        // Has to precede the drag test, since the icon lies inside the caption bar and a press on
        // it would otherwise start a move.
        if (!captionIcon(window).isNull() && geometry.iconRect.contains(position)) {
            showSystemMenu(window, systemMenuPosition(window));
            return true;
        }
        // The press only marks the button; the action waits for the release. Maximise is left out,
        // so a press on it is swallowed by the last return with no effect.
        if (under == CaptionButton::Minimize || under == CaptionButton::Close) {
            pressedButton = under;
            window->update();
            return true;
        }
        if (under == CaptionButton::None && inCaptionBar(window, m, position)) {
            // The window system takes over the drag from here. windowHandle() is null until the
            // native window exists.
            if (QWindow *handle = window->windowHandle())
                handle->startSystemMove();
            return true;
        }
        return under != CaptionButton::None;
    case QEvent::MouseButtonRelease: {
        if (pressedButton == CaptionButton::None)
            return inCaptionBar(window, m, position);
        // Cleared whatever happens next, so no button stays sunken. The action runs only when the
        // release is over the button that was pressed; sliding off it cancels.
        const CaptionButton pressed = std::exchange(pressedButton, CaptionButton::None);
        window->update();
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

// Sees each event of the hooked window before the window does. Returning false lets normal
// handling continue, while true ends it here.
bool captionWindowProc(QObject *watched, QEvent *event)
{
    QWidget *window = hookedWindow;
    if (!window || watched != window)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // The window's own painting first, as the replaced procedure did, then
        // frame and caption over it.
        static_cast<QObject *>(window)->event(event);
        paintFrame(window);
        paintCaptionGradient(
            gradientStart,
            systemColor(window->isActiveWindow() ? colorActiveCaption : colorInactiveCaption)
                .rgb());
        // If the event went on, the window would paint itself a second time, over the frame and
        // caption.
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        // The end colour depends on isActiveWindow(), so a change of activation needs a new paint.
        window->update();
        return false;
    case QEvent::Resize:
        window->repaint();
        return false;
    case QEvent::Show:
        // The screen the window really opens on may have another dpi.
        layoutWindow(window);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return handleMouse(window, static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

// Lets the free function above act as an event filter. The filter is created as a child of the
// window and is deleted with it.
class CaptionFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return captionWindowProc(watched, event);
    }
};

} // namespace

// A dpi of zero or less counts as 96. At 120 dpi the scale is 1.25, so 4, 18, 18 and 19 become 5,
// 23, 23 and 24. The values are listed in the field order of CaptionMetrics.
CaptionMetrics captionMetricsForDpi(qreal logicalDpi)
{
    const qreal scale = logicalDpi > 0 ? logicalDpi / baseDpi : 1.0;
    return {qRound(classicFrame * scale), qRound(classicButton * scale),
            qRound(classicButtonHeight * scale), qRound(classicCaption * scale)};
}

CaptionMetrics captionMetrics(const QWidget *window)
{
    // Without any screen the metrics fall back to 96 dpi.
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return captionMetricsForDpi(screen ? screen->logicalDotsPerInch() : baseDpi);
}

// Gives one colour per band, stepping each channel evenly from start to end; n of zero or less
// gives an empty list.
std::vector<QRgb> fillGradientColors(int n, QRgb start, QRgb end)
{
    std::vector<QRgb> colors;
    if (n <= 0)
        return colors;
    colors.reserve(std::size_t(n));
    const std::array<int, 3> from = {qRed(start), qGreen(start), qBlue(start)};
    const std::array<int, 3> to = {qRed(end), qGreen(end), qBlue(end)};
    std::array<double, 3> increment{};
    std::array<double, 3> running{};
    for (std::size_t c = 0; c < 3; ++c) {
        increment[c] = double(to[c] - from[c]) / n;
        running[c] = from[c];
    }
    for (int i = 0; i < n; ++i) {
        std::array<int, 3> band{};
        for (std::size_t c = 0; c < 3; ++c) {
            // The step is added before the band is stored, so the first band is already one step
            // past start and the last one lands on end. A channel going from 0 to 10 in 4 bands
            // runs 2.5, 5, 7.5, 10 and is stored as 2, 5, 8, 10. The clamp absorbs rounding drift
            // at the ends.
            running[c] += increment[c];
            band[c] = roundHalfToEven(std::clamp(running[c], 0.0, 255.0));
        }
        colors.push_back(qRgb(band[0], band[1], band[2]));
    }
    return colors;
}

// Computes the caption's rectangles from the window width alone, for painting and hit testing
// alike. The figures below use a width of 405 with F = 4, B = Bh = 18 and H = 19.
CaptionGeometry captionGeometry(int windowWidth, const CaptionMetrics &m, bool hasIcon)
{
    CaptionGeometry g;
    // 405 - 8 - 54 + 6 = 349, which makes 43 bands of 8 pixels. A window too narrow for one band
    // gets n = 0 and bw = 0, which also avoids dividing by zero.
    g.G = windowWidth - 2 * m.F - 3 * m.B + gradientIntoButtons;
    g.n = std::max(0, g.G / minimumBandWidth);
    g.bw = g.n > 0 ? g.G / g.n : 0;

    const int top = m.F;
    const int bandHeight = m.H - 1;
    int left = m.F;
    int right = m.F + g.bw;
    for (int i = 0; i < g.n; ++i) {
        g.bands.append(QRect(left, top, right - left, bandHeight));
        left += g.bw;
        right += g.bw;
        // Set one round ahead, so the last band takes up the division's remainder: it starts 336
        // pixels in and ends at 349, 13 wide instead of 8.
        if (i == g.n - 2)
            right = m.F + g.G;
    }

    g.iconRect = QRect(m.F + 1, m.F + 1, m.B - 2, m.Bh - 2);
    const int textLeft = (hasIcon ? m.F + m.B + 2 : m.F) + textLeftPadding;
    // After the loop, right stands one band width past the gradient, at 4 + 349 + 8 = 361. Less
    // the margin, the text ends at 351, short of the minimise button at 355. With no bands right
    // is still F, and the text width becomes 0.
    const int textRight = right - textRightMargin;
    g.textRect = QRect(textLeft, top, std::max(0, textRight - textLeft), bandHeight);
    g.copyRect = QRect(m.F, m.F, std::max(0, g.G + g.bw - copyShortening), bandHeight);

    // Placed from the right edge inwards: 14 by 14 buttons with close at 385, maximise at 369 and
    // minimise at 355, all at y = 6. Minimise and maximise touch; only close is set apart.
    const QSize button(m.B - buttonInset, m.Bh - buttonInset);
    const int buttonTop = m.F + (bandHeight - button.height()) / 2;
    const int closeLeft = windowWidth - m.F - buttonGap - button.width();
    const int maximizeLeft = closeLeft - buttonGap - button.width();
    g.closeRect = QRect(QPoint(closeLeft, buttonTop), button);
    g.maximizeRect = QRect(QPoint(maximizeLeft, buttonTop), button);
    g.minimizeRect = QRect(QPoint(maximizeLeft - button.width(), buttonTop), button);
    return g;
}

// The cut comes before the trim, so leading spaces use up part of the limit. A title of nothing
// but spaces becomes empty, and no text is drawn.
QString captionTitle(const QString &windowTitle)
{
    const QString title = windowTitle.left(titleLimit);
    qsizetype first = 0;
    while (first < title.size() && title.at(first).isSpace())
        ++first;
    return title.mid(first);
}

void loadCaptionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Every property counts as set, or a painter would take its own font's
    // family and size instead.
    font.setResolveMask(QFont::AllPropertiesResolved);
    // A font without a family or a size leaves the height at 0, which makes captionFontFor() fall
    // back to the window's font.
    const bool known = !font.family().isEmpty() && (font.pointSizeF() > 0 || font.pixelSize() > 0);
    captionLogFont = {font, known ? QFontMetrics(font).height() : 0};
}

// Only the first call with a window takes effect, and later calls return at once, even after that
// window is gone. Set the window's icon before calling, because it is copied here.
void installCaptionPainter(QWidget *window)
{
    if (previousWindowProc || !window)
        return;
    previousWindowProc = true;
    hookedWindow = window;
    hookedIcon = window->windowIcon();
    loadCaptionFont();

    // Read before the flags change, since isVisible() would be false afterwards.
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    layoutWindow(window);
    // Installed before the window is shown again, so that the filter gets the Show event and lays
    // the window out for its actual screen.
    window->installEventFilter(new CaptionFilter(window));
    // Without the system's caption the window brings its own window-menu keys.
    auto *menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    QObject::connect(menuKey, &QShortcut::activated, window,
                     [window] { showSystemMenu(window, systemMenuPosition(window)); });
    auto *closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
    QObject::connect(closeKey, &QShortcut::activated, window, &QWidget::close);
    // Changing the window flags hides a shown window.
    if (wasVisible)
        window->show();
}

// Draws the bar, the copied image and then the buttons on top, so the order matters. It relies on
// paintFrame() having filled the window first.
void paintCaptionGradient(QRgb start, QRgb end)
{
    QWidget *window = hookedWindow;
    if (!window)
        return;
    // A widget may be painted only during its paint event. Called at other times, this just
    // requests one; the colours passed in are dropped, and captionWindowProc() picks its own for
    // that paint.
    if (!window->testAttribute(Qt::WA_WState_InPaintEvent)) {
        window->update();
        return;
    }
    const CaptionMetrics m = captionMetrics(window);
    const QIcon icon = captionIcon(window);
    const CaptionGeometry geometry = captionGeometry(window->width(), m, !icon.isNull());
    const QImage image = renderCaptionImage(window, m, geometry, start, end);
    if (image.isNull())
        return;

    QPainter painter(window);
    // Behind the buttons the bar keeps the colour the gradient ends in.
    const int restLeft = geometry.copyRect.x() + geometry.copyRect.width();
    painter.fillRect(QRect(restLeft, m.F, window->width() - m.F - restLeft, m.H - 1), QColor(end));
    const qreal ratio = image.devicePixelRatio();
    // The source rectangle is in the image's device pixels and the target in logical ones: at a
    // ratio of 2, an x of 4 is read from 8.
    const QRectF source(geometry.copyRect.x() * ratio, geometry.copyRect.y() * ratio,
                        geometry.copyRect.width() * ratio, geometry.copyRect.height() * ratio);
    painter.drawImage(QRectF(geometry.copyRect), image, source);

    const QPalette &palette = window->palette();
    drawCaptionButton(painter, geometry.minimizeRect, Glyph::Minimize, true,
                      pressedButton == CaptionButton::Minimize, palette);
    // Always drawn greyed and raised, in line with handleMouse(), which never marks it as pressed.
    drawCaptionButton(painter, geometry.maximizeRect, Glyph::Maximize, false, false, palette);
    drawCaptionButton(painter, geometry.closeRect, Glyph::Close, true,
                      pressedButton == CaptionButton::Close, palette);
}

// Works for a window that was never hooked, using that window's own icon. Nothing is painted on
// the window itself, so it can be called outside a paint event.
QImage renderCaption(QWidget *window, bool active)
{
    if (!window)
        return {};
    const CaptionMetrics m = captionMetrics(window);
    const CaptionGeometry geometry =
        captionGeometry(window->width(), m, !captionIcon(window).isNull());
    const QRgb end = systemColor(active ? colorActiveCaption : colorInactiveCaption).rgb();
    return renderCaptionImage(window, m, geometry, gradientStart, end);
}
