// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/aboutwindow.h"

#include "core/layout.h"
#include "core/settings.h"
#include "ui/appearance.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The background drawn unscaled from the top-left corner over white, so that
// the client area is opaque even where the picture is not.
QPixmap backgroundPicture()
{
    const qreal ratio = screenPixelRatio();
    const QPixmap picture = preparedPicture(windowPictures::aboutPicture, ratio);
    // This size is in device pixels. With a ratio of 2 a picture of 200 by 100 gives a pixmap of
    // the same 200 by 100, which the painter sees as 100 by 50.
    QPixmap opaque(picture.size());
    // Must be set before the painter begins, or the picture would be drawn at another scale than
    // its own.
    opaque.setDevicePixelRatio(picture.devicePixelRatio());
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawPixmap(0, 0, picture);
    return opaque;
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // close() also deletes the window, so whoever keeps a pointer to it needs one that notices,
    // such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("КРЮ-71"));
    setWindowIcon(lifebuoyIcon());

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(sprClientWidth, sprClientHeight);
    QPalette background = client->palette();
    background.setBrush(QPalette::Window, QBrush(backgroundPicture()));
    client->setPalette(background);
    client->setAutoFillBackground(true);
    // The window takes the size of its client area and cannot be resized, so the background never
    // has to stretch or repeat.
    setFixedSize(client->size());

    // Comes before the connection below, because Command1 is null until the controls are built.
    buildControls();
    connect(Command1, &QPushButton::clicked, this, &AboutWindow::Command1Click);

    // It keeps the caption the system draws: it asks for no painter.
    centerOnScreen();
}

void AboutWindow::buildControls()
{
    enum class Size { ToText, Wrapped, Fixed };
    struct LabelRow
    {
        // A pointer to member lets one loop fill the window's separate label fields.
        QLabel *AboutWindow::*member;
        const char *name;
        QString caption;
        double points;
        bool italic;
        QColor color;
        Size size;
    };
    const QColor blue(0, 0, 255);
    const LabelRow labels[] = {
        {&AboutWindow::Label19, "Label19", QStringLiteral("Международный свод сигналов"), 14.25,
         true, blue, Size::ToText},
        {&AboutWindow::Label1, "Label1", QStringLiteral("КРЮ - 71"), 12, true, blue, Size::ToText},
        {&AboutWindow::Label2, "Label2", QStringLiteral("Версия 3.5"), 9.75, false, blue,
         Size::ToText},
        {&AboutWindow::Label3, "Label3",
         QStringLiteral("Программа для набора и разбора флажных сигналов Международного свода "
                        "сигналов КРЮ-71."),
         9, false, QApplication::palette().color(QPalette::ButtonText), Size::Wrapped},
        {&AboutWindow::Label4, "Label4", settings::authorLine, 9, false, QColor(128, 0, 0),
         Size::Fixed},
    };
    for (const LabelRow &row : labels) {
        auto *label = new QLabel(row.caption, client);
        label->setTextFormat(Qt::PlainText);
        this->*row.member = label;
        // The name must be set before the next line, which looks up the label's place by it.
        label->setObjectName(QLatin1String(row.name));
        label->setGeometry(twipsToPixels(controlTwips(label->objectName(), true)));
        // The font comes before the switch below, where sizeHint and heightForWidth measure the
        // text with it.
        label->setFont(timesFont(row.points, true, row.italic));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setColor(label, QPalette::WindowText, row.color);
        switch (row.size) {
        case Size::ToText:
            // Only the top-left corner of the designed place counts here; the text decides the
            // width and height.
            label->resize(label->sizeHint());
            break;
        case Size::Wrapped:
            // Keeps its width and grows downwards to hold every line.
            label->setWordWrap(true);
            label->resize(label->width(), label->heightForWidth(label->width()));
            break;
        case Size::Fixed:
            // The text wraps, but the label keeps its designed size whatever the text needs.
            label->setWordWrap(true);
            break;
        }
    }

    Command1 = new QPushButton(QStringLiteral("Ок"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsToPixels(controlTwips(Command1->objectName(), true)));
    Command1->setFont(timesFont(9, true));
    Command1->setAutoDefault(false);
    setColor(Command1, QPalette::Button, systemColor(colorInactiveCaptionText));
    // Focus given to the window goes on to its only button, so the keyboard can close it at once.
    setFocusProxy(Command1);
}

void AboutWindow::centerOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The width and height are already final, as the fixed size was set earlier. On a free area of
    // 1920 by 1040 at the origin the centre is (959, 519), so a window of 400 by 300 goes to (759,
    // 369). The frame the system adds is not counted.
    move(available.center() - QPoint(width() / 2, height() / 2));
}

void AboutWindow::showModeless()
{
    // A plain show() would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    // For a window that is already open show() changes nothing, so it is brought to the front and
    // made active separately.
    raise();
    activateWindow();
}

void AboutWindow::Command1Click()
{
    close();
}
