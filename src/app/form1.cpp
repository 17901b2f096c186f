// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "app/singlecopy.h"
#include "core/flagcatalogue.h"
#include "core/layout.h"
#include "core/settings.h"
#include "extras/modgradient.h"
#include "extras/spr.h"
#include "ui/appearance.h"
#include "ui/controls.h"
#include "ui/messagebox.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLockFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void place(QWidget *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(twipsToPixels(controlTwips(control->objectName())));
}

const QString startupHint =
    QStringLiteral("Для разбора сигнала выберите кнопкой Общий или Медицинский разделы. "
                   "Однобуквенный сигнал можно разобрать сразу.");

} // namespace

Form1::Form1(const QString &programFolder, const QString &lockPath)
    : folder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      singleCopyLockPath(lockPath.isEmpty() ? defaultSingleCopyLockPath() : lockPath)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Морской интернет-клуб \"Тарвик\""));
    setWindowIcon(lifebuoyIcon());
    setFont(dialogFont());

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(form1ClientWidth, form1ClientHeight);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, Qt::white);
    background.setBrush(QPalette::Window,
                        QBrush(renderPicture(windowPictures::background,
                                             windowPictures::backgroundSize, screenPixelRatio())));
    client->setPalette(background);
    client->setAutoFillBackground(true);
    setFixedSize(client->size());

    for (int i = 0; i < flagCount; ++i)
        catalogue[std::size_t(i)].ToolTipText = flagEntry(i).name;

    buildControls();
    connectHandlers();
}

Form1::~Form1() = default;

const Form1::CatalogueElement &Form1::Picture6(int i)
{
    CatalogueElement &element = catalogue.at(std::size_t(i));
    if (element.Picture.isNull())
        element.Picture = renderFlag(i, screenPixelRatio());
    return element;
}

QString Form1::dataPath(const QString &fileName) const
{
    return folder + QStringLiteral("/Data/") + fileName;
}

void Form1::buildControls()
{
    const QColor captionText = systemColor(colorInactiveCaptionText);
    const QColor highlight = systemColor(colorHighlight);

    // Selectors.
    struct SelectorRow
    {
        Selector *Form1::*member;
        const char *name;
        const char *toolTip;
        QColor textColor; // invalid: the default colour
        bool shown;
        bool flags; // filled with the flag catalogue
    };
    const SelectorRow selectors[] = {
        {&Form1::Combo1, "Combo1", "Однобуквенный сигнал", highlight, true, true},
        {&Form1::Combo2, "Combo2", "1-ый флаг двух- или трехбуквенного сигнала", QColor(0, 0, 192),
         true, true},
        {&Form1::Combo3, "Combo3", "2-ой флаг двух- или трехбуквенного сигнала", QColor(0, 0, 192),
         true, true},
        {&Form1::Combo4, "Combo4",
         "3-ий флаг двух- или трехбуквенного сигнала или дополнительная цифра", QColor(0, 0, 192),
         true, true},
        {&Form1::Combo5, "Combo5", "1-ая цифра трехбуквенного сигнала Медицинского раздела",
         QColor(), false, true},
        {&Form1::Combo6, "Combo6", "2-ая цифра трехбуквенного сигнала Медицинского раздела",
         QColor(), false, true},
        {&Form1::Combo7, "Combo7", "", QColor(), true, false},
        {&Form1::Combo8, "Combo8", "", QColor(), false, false},
    };
    for (const SelectorRow &row : selectors) {
        auto *combo = new Selector(client);
        this->*row.member = combo;
        place(combo, row.name);
        combo->setToolTip(QString::fromUtf8(row.toolTip));
        setColor(combo, QPalette::Button, captionText);
        setColor(combo, QPalette::Base, captionText);
        if (row.textColor.isValid()) {
            setColor(combo, QPalette::ButtonText, row.textColor);
            setColor(combo, QPalette::Text, row.textColor);
        }
        if (row.flags) {
            for (int i = 0; i < flagCount; ++i)
                combo->addItem(combo == Combo1 ? flagEntry(i).combo1Item
                                               : flagEntry(i).selectorItem);
            combo->deselect();
        }
        combo->setVisible(row.shown);
    }

    // Buttons.
    const QString subsectionTip = QStringLiteral(
        "Все значения выбранного подраздела будут показаны в текстовом поле над кнопкой");
    struct ButtonRow
    {
        QPushButton *Form1::*member;
        const char *name;
        const char *caption;
        QString toolTip;
    };
    const ButtonRow buttons[] = {
        {&Form1::Command1, "Command1", "Однобуквенный сигнал",
         QStringLiteral("Выберите нужное вам значение в текстовом поле вверху")},
        {&Form1::Command2, "Command2", "Общий раздел", subsectionTip},
        {&Form1::Command3, "Command3", "Медицинский раздел", subsectionTip},
        {&Form1::Command4, "Command4", "Таблица I", QStringLiteral("Таблица дополнений I")},
        {&Form1::Command5, "Command5", "Таблица II", QStringLiteral("Таблица дополнений II")},
        {&Form1::Command6, "Command6", "Таблица III", QStringLiteral("Таблица дополнений III")},
        // M-I is written with a Latin M, the other two with a Cyrillic one.
        {&Form1::Command7, "Command7", "Таблица M-I", QStringLiteral("Части тела")},
        {&Form1::Command8, "Command8", "Таблица М-II", QStringLiteral("Список общих болезней")},
        {&Form1::Command9, "Command9", "Таблица М-III", QStringLiteral("Список медикаментов")},
        {&Form1::Command10, "Command10", "Общий раздел",
         QStringLiteral("Значения двухбуквенных сигналов + цифра")},
        {&Form1::Command11, "Command11", "Медицинский раздел",
         QStringLiteral("Значения трехбуквенных сигналов")},
    };
    for (const ButtonRow &row : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(row.caption), client);
        this->*row.member = button;
        place(button, row.name);
        button->setToolTip(row.toolTip);
        button->setFont(timesFont(9.75));
        button->setCursor(Qt::UpArrowCursor);
        button->setAutoDefault(false);
        setColor(button, QPalette::Button, captionText);
    }

    // Text area.
    Text1 = new TextArea(client);
    place(Text1, "Text1");
    setColor(Text1, QPalette::Base, captionText);

    // Picture slots: a sunken border of 2 pixels around a 70 x 45 inner area.
    QLabel *Form1::*const slotMembers[] = {&Form1::Picture1, &Form1::Picture2, &Form1::Picture3};
    const char *const slotNames[] = {"Picture1", "Picture2", "Picture3"};
    for (int i = 0; i < 3; ++i) {
        auto *slot = new QLabel(client);
        this->*slotMembers[i] = slot;
        place(slot, slotNames[i]);
        slot->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        slot->setLineWidth(2);
        slot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        slot->setAutoFillBackground(true);
        slot->setFocusPolicy(Qt::StrongFocus);
        setColor(slot, QPalette::Window, captionText);
    }

    // Picture buttons and pictures, each exactly the size of its picture.
    const qreal ratio = screenPixelRatio();
    const QPixmap fish = renderPicture(windowPictures::fish, windowPictures::fishSize, ratio);
    const QPixmap shark = renderPicture(windowPictures::shark, windowPictures::sharkSize, ratio);
    struct ImageRow
    {
        QLabel *Form1::*member;
        const char *name;
        QPixmap picture;
        bool shown;
        bool lifebuoy;
        const char *toolTip;
    };
    const ImageRow images[] = {
        {&Form1::Image1, "Image1",
         renderPicture(windowPictures::ship, windowPictures::shipSize, ratio), true, true,
         "Запуск показа флагов"},
        {&Form1::Image3, "Image3", fish, true, true, "О программе"},
        {&Form1::Image2, "Image2", shark, false, false, ""},
        {&Form1::Image5, "Image5", mirrored(fish), true, true, "Сход с борта"},
        {&Form1::Image4, "Image4", mirrored(shark), false, false, ""},
        {&Form1::Image6, "Image6",
         renderPicture(windowPictures::banner, windowPictures::bannerSize, ratio), true, true,
         "Морской интернет-клуб \"Тарвик\""},
    };
    const QCursor lifebuoy = lifebuoyCursor();
    for (const ImageRow &row : images) {
        auto *image = new QLabel(client);
        this->*row.member = image;
        place(image, row.name);
        image->setPixmap(row.picture);
        image->setToolTip(QString::fromUtf8(row.toolTip));
        if (row.lifebuoy)
            image->setCursor(lifebuoy);
        image->setVisible(row.shown);
        image->installEventFilter(this);
    }

    // Labels: transparent, left-aligned, sized to their text unless fixed.
    enum class Ink { Default, Highlight, Fixed };
    struct LabelRow
    {
        QLabel *Form1::*member;
        const char *name;
        QString caption;
        double points;
        bool bold;
        bool italic;
        Ink ink;
        QColor color;
        bool shown;
        const char *toolTip;
        bool fixedSize;
    };
    const QColor rightsRed(128, 0, 0);
    const LabelRow labels[] = {
        {&Form1::Label19, "Label19", QStringLiteral("Международный свод сигналов"), 18, true, true,
         Ink::Fixed, QColor(0, 0, 255), true, "", false},
        {&Form1::Label1, "Label1", QStringLiteral("Разбор сигнала"), 12, true, false, Ink::Default,
         QColor(), true, "", false},
        {&Form1::Label2, "Label2", QStringLiteral("Набор сигнала"), 12, true, false, Ink::Default,
         QColor(), true, "", false},
        {&Form1::Label3, "Label3", QStringLiteral("1 флаг"), 9.75, true, false, Ink::Highlight,
         QColor(), true, "Флаг однобуквенного сигнала", false},
        {&Form1::Label4, "Label4", QStringLiteral("1 флаг"), 9.75, true, false, Ink::Highlight,
         QColor(), true, "1-ый флаг двух- или трехбуквенного сигнала", false},
        {&Form1::Label5, "Label5", QStringLiteral("2 флаг"), 9.75, true, false, Ink::Highlight,
         QColor(), true, "2-ой флаг двух- или трехбуквенного сигнала", false},
        {&Form1::Label6, "Label6", QStringLiteral("3 флаг"), 9.75, true, false, Ink::Highlight,
         QColor(), true, "3-ий флаг или цифра двух- или трехбуквенного сигнала", false},
        {&Form1::Label9, "Label9", QStringLiteral("Бедствие - Авария"), 9.75, true, false,
         Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label10, "Label10", QStringLiteral("Несчастные случаи - Повреждения"), 9.75, true,
         false, Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label11, "Label11", QStringLiteral("СНО - Навигация - Гидрография"), 9.75, true,
         false, Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label12, "Label12", QStringLiteral("Маневрирование"), 9.75, true, false,
         Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label13, "Label13", QStringLiteral("Разное"), 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {&Form1::Label14, "Label14", QStringLiteral("Метеорология - Погода"), 9.75, true, false,
         Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label15, "Label15", QStringLiteral("Связь"), 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {&Form1::Label16, "Label16", QStringLiteral("Санитарные правила"), 9.75, true, false,
         Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label17, "Label17", QStringLiteral("Требование медицинской помощи"), 9.75, true,
         false, Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label18, "Label18", QStringLiteral("Медицинские советы"), 9.75, true, false,
         Ink::Highlight, QColor(), false, "", false},
        {&Form1::Label31, "Label31", settings::rightsWord, 8.25, true, false, Ink::Fixed, rightsRed,
         true, "", true},
        {&Form1::Label33, "Label33", QStringLiteral("©"), 12, true, false, Ink::Fixed, rightsRed,
         true, "", false},
        {&Form1::Label32, "Label32", settings::rightsHolder, 9.75, true, false, Ink::Fixed,
         rightsRed, true, "", false},
        {&Form1::Label30, "Label30", settings::rightsReserved, 8.25, true, false, Ink::Fixed,
         QColor(128, 64, 0), true, "", true},
    };
    for (const LabelRow &row : labels) {
        auto *label = new QLabel(row.caption, client);
        this->*row.member = label;
        place(label, row.name);
        label->setFont(timesFont(row.points, row.bold, row.italic));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setToolTip(QString::fromUtf8(row.toolTip));
        if (row.ink == Ink::Highlight)
            setColor(label, QPalette::WindowText, highlight);
        else if (row.ink == Ink::Fixed)
            setColor(label, QPalette::WindowText, row.color);
        if (!row.fixedSize)
            label->resize(label->sizeHint());
        label->setVisible(row.shown);
    }
    Label32->setToolTip(QStringLiteral("E-mail автора программы: ") + settings::authorEmail);
    Label32->setCursor(envelopeCursor());
    for (QLabel *heading : {Label9, Label10, Label11, Label12, Label13, Label14, Label15, Label16,
                            Label17, Label18}) {
        heading->setCursor(Qt::UpArrowCursor);
        heading->installEventFilter(this);
    }

    // Timers of the flag show, running from the moment the window exists.
    QTimer *Form1::*const timers[] = {&Form1::Timer1, &Form1::Timer2, &Form1::Timer3};
    const int intervals[] = {5200, 3300, 2100};
    for (int i = 0; i < 3; ++i) {
        auto *timer = new QTimer(this);
        this->*timers[i] = timer;
        timer->setObjectName(QStringLiteral("Timer%1").arg(i + 1));
        timer->setInterval(intervals[i]);
        timer->start();
    }

    // Keyboard order; hidden controls are skipped by the toolkit.
    const QList<QWidget *> tabOrder = {Picture1, Picture2, Picture3,  Combo6,    Combo5,   Combo4,
                                       Combo3,   Combo2,   Combo1,    Text1,     Combo7,   Command1,
                                       Command2, Command3, Command4,  Command5,  Command6, Command7,
                                       Command8, Command9, Command10, Command11, Combo8};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void Form1::connectHandlers()
{
    connect(Combo1, &Selector::Click, this, &Form1::Combo1Click);
    connect(Combo2, &Selector::Click, this, &Form1::Combo2Click);
    connect(Combo3, &Selector::Click, this, &Form1::Combo3Click);
    connect(Combo4, &Selector::Click, this, &Form1::Combo4Click);
    connect(Combo5, &Selector::Click, this, &Form1::Combo5Click);
    connect(Combo6, &Selector::Click, this, &Form1::Combo6Click);
    connect(Combo7, &Selector::Click, this, &Form1::Combo7Click);
    connect(Combo8, &Selector::Click, this, &Form1::Combo8Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8Click);
    connect(Command9, &QPushButton::clicked, this, &Form1::Command9Click);
    connect(Command10, &QPushButton::clicked, this, &Form1::Command10Click);
    connect(Command11, &QPushButton::clicked, this, &Form1::Command11Click);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &Form1::Timer3Timer);
}

bool Form1::Load()
{
    installCaptionPainter(this);

    SingleCopyLock taken = takeSingleCopyLock(singleCopyLockPath);
    if (taken.outcome == SingleCopyLock::Outcome::HeldByOther) {
        messageBox(nullptr, QStringLiteral("Гром и молния!\nПрограмма уже на борту!"),
                   mbOkOnly | mbExclamation, QStringLiteral("МТ \"КРЮ-71\""));
        return false;
    }
    // A lock that cannot be taken at all must not keep the program from
    // starting; it only says why.
    if (taken.outcome == SingleCopyLock::Outcome::Unavailable)
        std::fprintf(stderr, "%s\n", qUtf8Printable(taken.reason));
    singleCopyLock = std::move(taken.lock);

    Text1->setText(startupHint);
    Combo7->deselect();
    showIndex = 0;
    return true;
}

void Form1::showCentered()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    showNormal();
    Picture1->setFocus();
}

void Form1::showFlagPicture(QLabel *slot, int i)
{
    if (i < 0 || i >= flagCount)
        return;
    slot->setPixmap(Picture6(i).Picture);
}

void Form1::showFlagName(QLabel *slot, int i)
{
    if (i < 0 || i >= flagCount)
        return;
    slot->setToolTip(Picture6(i).ToolTipText);
}

void Form1::stopFlagShow()
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
}

void Form1::clearPictureSlots()
{
    for (QLabel *slot : {Picture1, Picture2, Picture3})
        slot->setPixmap(QPixmap());
}

void Form1::Image5MouseDown()
{
    Image5->hide();
    Image4->show();
}

void Form1::Image5MouseUp()
{
    Image5->show();
    Image4->hide();
    answer = qint16(messageBox(this, QStringLiteral("Гром и молния!\nХотите сойти с борта ?"),
                               mbYesNo | mbQuestion, QStringLiteral("КРЮ-71")));
    if (answer == answerNo)
        return;
    close();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing always goes ahead, and takes the about window along.
    event->accept();
    if (aboutWindow)
        aboutWindow->close();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *control = static_cast<QWidget *>(watched);
    const bool press = type == QEvent::MouseButtonPress;
    const bool inside =
        control->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());

    // The picture buttons with a pressed look: the press swaps in the pressed
    // picture, which holds the mouse, so the release counts wherever it is.
    struct PressButton
    {
        QLabel *normal;
        QLabel *pressed;
        void (Form1::*down)();
        void (Form1::*up)();
    };
    const PressButton pressButtons[] = {
        {Image3, Image2, &Form1::Image3MouseDown, &Form1::Image3MouseUp},
        {Image5, Image4, &Form1::Image5MouseDown, &Form1::Image5MouseUp},
    };
    for (const PressButton &b : pressButtons) {
        if (press && watched == b.normal) {
            (this->*b.down)();
            if (b.pressed->isVisible())
                b.pressed->grabMouse();
            return true;
        }
        if (!press && (watched == b.normal || watched == b.pressed)) {
            b.pressed->releaseMouse();
            (this->*b.up)();
            return true;
        }
    }

    // Pictures and headings that act on a click.
    struct ClickTarget
    {
        QWidget *control;
        void (Form1::*click)();
    };
    const ClickTarget clickTargets[] = {
        {Image1, &Form1::Image1Click},   {Image6, &Form1::Image6Click},
        {Label9, &Form1::Label9Click},   {Label10, &Form1::Label10Click},
        {Label11, &Form1::Label11Click}, {Label12, &Form1::Label12Click},
        {Label13, &Form1::Label13Click}, {Label14, &Form1::Label14Click},
        {Label15, &Form1::Label15Click}, {Label16, &Form1::Label16Click},
        {Label17, &Form1::Label17Click}, {Label18, &Form1::Label18Click},
    };
    for (const ClickTarget &t : clickTargets) {
        if (watched == t.control) {
            if (!press && inside)
                (this->*t.click)();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
