// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindowcontrols.h"

#include "core/dataset.h"
#include "core/flagcatalogue.h"
#include "core/layout.h"
#include "core/settings.h"
#include "ui/accessibility.h"
#include "ui/appearance.h"
#include "ui/backgroundarea.h"
#include "ui/clickablelabel.h"
#include "ui/controls.h"
#include "ui/labelsahead.h"
#include "ui/pictures.h"
#include "ui/systemcolors.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <iterator>
#include <memory>

namespace {

// Builds the main window's controls from local tables, one per kind, whose rows hold a pointer to
// the MainControls member to fill, a name and the starting look. Each control takes its geometry
// from its object name, then its colours, tooltip and visibility. Labels come last in the building
// but are measured first: where the client allows it, a LabelsAhead object prepares the visible
// ones while the selectors, buttons and pictures are made. Accessibility texts and the tab order
// follow at the end, since they need the finished controls.
void place(QWidget *control, const char *name)
{
    // The name is set first because the next line reads it back to find the designed rectangle.
    control->setObjectName(QLatin1String(name));
    control->setGeometry(twipsToPixels(controlTwips(control->objectName())));
}

// The size QLabel::sizeHint() gives a label of one line of plain text without
// margin, indent or frame: its text's bounding box, measured once here where
// the label's hints would lay the text out three times.
QSize oneLineTextSize(const QLabel *label)
{
    // The rectangle merely gives the text room. No word-wrap flag is passed, so a long caption
    // stays on one line, and only the size of the result is used, not its position.
    return label->fontMetrics()
        .boundingRect(QRect(0, 0, 2000, 2000), int(label->alignment()), label->text())
        .size();
}

} // namespace

// The widgets are children of the client and the timers children of timerOwner, so the returned
// struct owns nothing and may be copied freely. The pointers start as null and are filled table by
// table; code that reads a member must come after the loop that sets it.
MainControls buildMainControls(QWidget *client, QWidget *timerOwner)
{
    MainControls c{};
    c.client = client;
    // Despite its name, this colour serves as the background of the selectors, buttons, text area
    // and picture slots.
    const QColor captionText = systemColor(colorInactiveCaptionText);
    // Texts drawn in the highlight colour take it only where it stands out
    // enough from what lies behind them.
    const QColor highlightOnCaptionText = highlightTextColor(captionText);
    // Picks the highlight colour against the piece of background that lies under the given area,
    // so the answer depends on where a label stands and how large it is.
    const auto highlightAt = [](const QRect &area) {
        const QImage behind = backgroundPatch(area, screenPixelRatio());
        return highlightTextColor(behind, behind.rect());
    };

    // Labels: transparent, left-aligned, sized to their text unless fixed.
    enum class Ink { Default, Highlight, Fixed };
    // The colour counts only with Ink::Fixed. Default keeps the palette's text colour, and
    // Highlight is worked out from the background behind the label. With fixedSize the designed
    // rectangle stays; otherwise only its top left corner matters and the text sets the size.
    struct LabelRow
    {
        QLabel *MainControls::*member; // a label, or null for a heading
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
    // The rows with a null member are matched to the heading members by order alone, so the ten of
    // them must stay in the order Label9 to Label18, and another one would need a further entry in
    // headingMembers.
    const LabelRow labels[] = {
        {&MainControls::Label19, "Label19", QStringLiteral("Международный свод сигналов"), 18, true,
         true, Ink::Fixed, QColor(0, 0, 255), true, "", false},
        {&MainControls::Label1, "Label1", QStringLiteral("Разбор сигнала"), 12, true, false,
         Ink::Default, QColor(), true, "", false},
        {&MainControls::Label2, "Label2", QStringLiteral("Набор сигнала"), 12, true, false,
         Ink::Default, QColor(), true, "", false},
        {&MainControls::Label3, "Label3", QStringLiteral("1 флаг"), 9.75, true, false,
         Ink::Highlight, QColor(), true, "Флаг однобуквенного сигнала", false},
        {&MainControls::Label4, "Label4", QStringLiteral("1 флаг"), 9.75, true, false,
         Ink::Highlight, QColor(), true, "1-ый флаг двух- или трехбуквенного сигнала", false},
        {&MainControls::Label5, "Label5", QStringLiteral("2 флаг"), 9.75, true, false,
         Ink::Highlight, QColor(), true, "2-ой флаг двух- или трехбуквенного сигнала", false},
        {&MainControls::Label6, "Label6", QStringLiteral("3 флаг"), 9.75, true, false,
         Ink::Highlight, QColor(), true, "3-ий флаг или цифра двух- или трехбуквенного сигнала",
         false},
        {nullptr, "Label9", dataset::subsections[0].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label10", dataset::subsections[1].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label11", dataset::subsections[2].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label12", dataset::subsections[3].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label13", dataset::subsections[4].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label14", dataset::subsections[5].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label15", dataset::subsections[6].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label16", dataset::subsections[7].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label17", dataset::subsections[8].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {nullptr, "Label18", dataset::subsections[9].heading, 9.75, true, false, Ink::Highlight,
         QColor(), false, "", false},
        {&MainControls::Label31, "Label31", settings::rightsWord, 8.25, true, false, Ink::Fixed,
         rightsRed, true, "", true},
        {&MainControls::Label33, "Label33", QStringLiteral("©"), 12, true, false, Ink::Fixed,
         rightsRed, true, "", false},
        {&MainControls::Label32, "Label32", settings::rightsHolder, 9.75, true, false, Ink::Fixed,
         rightsRed, true, "", false},
        {&MainControls::Label30, "Label30", settings::rightsReserved, 8.25, true, false, Ink::Fixed,
         QColor(128, 64, 0), true, "", true},
    };
    // The labels shown at start are measured and drawn on a thread of their
    // own while the other controls are built, over the background the client
    // paints (each in the font it will have: its own, completed from the
    // client's).
    std::shared_ptr<LabelsAhead> drawnAhead;
    // Maps a row of the label table to its place among the prepared looks, with -1 for a row that
    // has none. The first seven rows get 0 to 6, the ten hidden headings keep -1, and Label31 in
    // row 17 gets 7.
    std::array<qsizetype, std::size(labels)> lookOf{};
    lookOf.fill(-1);
    // With any other kind of client the cast gives null, nothing is prepared, and each label
    // measures itself further down.
    auto *background = dynamic_cast<BackgroundArea *>(client);
    if (background && labelsDrawnAheadFit()) {
        QList<LabelLook> looks;
        const QColor defaultInk = client->palette().color(QPalette::WindowText);
        for (std::size_t i = 0; i < std::size(labels); ++i) {
            const LabelRow &row = labels[i];
            if (!row.member || !row.shown)
                continue;
            const QRect designed = twipsToPixels(controlTwips(QLatin1String(row.name)));
            LabelLook look;
            look.text = row.caption;
            // Attributes that timesFont leaves unset are taken from the client's font, as Qt does
            // for a child widget. The result has to equal the label's own font later, or the
            // prepared look is not used.
            look.font = timesFont(row.points, row.bold, row.italic).resolve(client->font());
            look.at = designed.topLeft();
            // Left unset for the other labels, whose size comes from their text.
            if (row.fixedSize)
                look.fixedSize = designed.size();
            // A highlight label gets an invalid colour here, because its ink depends on the
            // background and is asked of LabelsAhead afterwards.
            look.ink = row.ink == Ink::Fixed     ? row.color
                       : row.ink == Ink::Default ? defaultInk
                                                 : QColor();
            // Taken before the append, when the size of the list is the index the new look will
            // have.
            lookOf[i] = looks.size();
            looks.append(look);
        }
        drawnAhead = std::make_shared<LabelsAhead>(std::move(looks), screenPixelRatio(),
                                                   systemColor(colorHighlight));
        // The callback holds a weak pointer, so it does not itself keep the prepared labels alive;
        // once they are gone, lock() gives null and painting goes on without them.
        background->whenPainted(
            [weak = std::weak_ptr<LabelsAhead>(drawnAhead)](const QRegion &painted) {
                if (const std::shared_ptr<LabelsAhead> labels = weak.lock())
                    labels->drawOver(painted);
            });
    }

    // Selectors.
    struct SelectorRow
    {
        // A row with flags set is filled from the catalogue; the others, Combo7 and Combo8, are
        // left empty here. Combo5 and Combo6 are filled although they start hidden, so they have
        // their items when they are first shown.
        Selector *MainControls::*member;
        const char *name;
        const char *toolTip;
        QColor textColor; // invalid: the default colour
        bool shown;
        bool flags; // filled with the flag catalogue
    };
    const SelectorRow selectors[] = {
        {&MainControls::Combo1, "Combo1", "Однобуквенный сигнал", highlightOnCaptionText, true,
         true},
        {&MainControls::Combo2, "Combo2", "1-ый флаг двух- или трехбуквенного сигнала",
         QColor(0, 0, 192), true, true},
        {&MainControls::Combo3, "Combo3", "2-ой флаг двух- или трехбуквенного сигнала",
         QColor(0, 0, 192), true, true},
        {&MainControls::Combo4, "Combo4",
         "3-ий флаг двух- или трехбуквенного сигнала или дополнительная цифра", QColor(0, 0, 192),
         true, true},
        {&MainControls::Combo5, "Combo5", "1-ая цифра трехбуквенного сигнала Медицинского раздела",
         QColor(), false, true},
        {&MainControls::Combo6, "Combo6", "2-ая цифра трехбуквенного сигнала Медицинского раздела",
         QColor(), false, true},
        {&MainControls::Combo7, "Combo7", "", QColor(), true, false},
        {&MainControls::Combo8, "Combo8", "", QColor(), false, false},
    };
    // The subsection lists have no tooltip to name them.
    const std::pair<Selector * MainControls::*, const char *> listNames[] = {
        {&MainControls::Combo7, "Набор сигнала: подраздел общего раздела"},
        {&MainControls::Combo8, "Набор сигнала: подраздел медицинского раздела"},
    };
    for (const SelectorRow &row : selectors) {
        auto *combo = new Selector(client);
        // Stored before the items are added, because the filling loop compares the new selector
        // with c.Combo1.
        c.*row.member = combo;
        place(combo, row.name);
        // Also the source of the accessible name further down, for selectors that are not given
        // one of their own.
        combo->setToolTip(QString::fromUtf8(row.toolTip));
        setColor(combo, QPalette::Button, captionText);
        setColor(combo, QPalette::Base, captionText);
        // An invalid colour means that the palette's text colour stays.
        if (row.textColor.isValid()) {
            setColor(combo, QPalette::ButtonText, row.textColor);
            setColor(combo, QPalette::Text, row.textColor);
        }
        if (row.flags) {
            // Combo1 shows a text of its own for each flag, while the other selectors share
            // selectorItem. Items are added in catalogue order, so an item's index is also the
            // flag's index.
            for (int i = 0; i < flagCount; ++i)
                combo->addItem(combo == c.Combo1 ? flagEntry(i).combo1Item
                                                 : flagEntry(i).selectorItem);
            // Qt makes the first item added to an empty combo box the current one; this brings the
            // selector back to having no flag chosen.
            combo->deselect();
        }
        combo->setVisible(row.shown);
    }
    // Must run before the accessibility pass at the end, which fills in only empty names.
    for (const auto &[member, name] : listNames)
        (c.*member)->setAccessibleName(QString::fromUtf8(name));

    // Buttons.
    const QString subsectionTip = QStringLiteral(
        "Все значения выбранного подраздела будут показаны в текстовом поле над кнопкой");
    // The tooltip is a QString, unlike the caption, so that two rows can share subsectionTip.
    struct ButtonRow
    {
        QPushButton *MainControls::*member;
        const char *name;
        const char *caption;
        QString toolTip;
    };
    const ButtonRow buttons[] = {
        {&MainControls::Command1, "Command1", "Однобуквенный сигнал",
         QStringLiteral("Выберите нужное вам значение в текстовом поле вверху")},
        {&MainControls::Command2, "Command2", "Общий раздел", subsectionTip},
        {&MainControls::Command3, "Command3", "Медицинский раздел", subsectionTip},
        {&MainControls::Command4, "Command4", "Таблица I", QStringLiteral("Таблица дополнений I")},
        {&MainControls::Command5, "Command5", "Таблица II",
         QStringLiteral("Таблица дополнений II")},
        {&MainControls::Command6, "Command6", "Таблица III",
         QStringLiteral("Таблица дополнений III")},
        // M-I is written with a Latin M, the other two with a Cyrillic one.
        {&MainControls::Command7, "Command7", "Таблица M-I", QStringLiteral("Части тела")},
        {&MainControls::Command8, "Command8", "Таблица М-II",
         QStringLiteral("Список общих болезней")},
        {&MainControls::Command9, "Command9", "Таблица М-III",
         QStringLiteral("Список медикаментов")},
        {&MainControls::Command10, "Command10", "Общий раздел",
         QStringLiteral("Значения двухбуквенных сигналов + цифра")},
        {&MainControls::Command11, "Command11", "Медицинский раздел",
         QStringLiteral("Значения трехбуквенных сигналов")},
    };
    for (const ButtonRow &row : buttons) {
        auto *button = new CommandButton(QString::fromUtf8(row.caption), client);
        c.*row.member = button;
        place(button, row.name);
        // Read back at the end as the button's accessible description, so a change here also
        // changes what a screen reader says.
        button->setToolTip(row.toolTip);
        button->setFont(timesFont(9.75));
        button->setCursor(Qt::UpArrowCursor);
        // In a dialog an auto-default button can be pressed by Enter without being chosen on
        // purpose; this turns that off.
        button->setAutoDefault(false);
        setColor(button, QPalette::Button, captionText);
    }

    // Text area.
    c.Text1 = new TextArea(client);
    place(c.Text1, "Text1");
    // The text area has no caption tied to it, so it is named for screen readers with the wording
    // of Label1.
    c.Text1->setAccessibleName(QStringLiteral("Разбор сигнала"));
    setColor(c.Text1, QPalette::Base, captionText);

    // Picture slots: a sunken border of 2 pixels around a 70 x 45 inner area.
    QLabel *MainControls::*const slotMembers[] = {&MainControls::Picture1, &MainControls::Picture2,
                                                  &MainControls::Picture3};
    const char *const slotNames[] = {"Picture1", "Picture2", "Picture3"};
    // The two arrays are read in step, and the description counts from one: slot 0 is Picture1 and
    // is announced as flag 1.
    for (int i = 0; i < 3; ++i) {
        auto *slot = new PictureSlot(client);
        c.*slotMembers[i] = slot;
        place(slot, slotNames[i]);
        slot->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        slot->setLineWidth(2);
        slot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A label does not normally paint its own background; without this the Window colour set
        // below would not show.
        slot->setAutoFillBackground(true);
        slot->setAccessibleDescription(QStringLiteral("Флаг %1 сигнала").arg(i + 1));
        setColor(slot, QPalette::Window, captionText);
    }

    // Picture buttons and pictures, each exactly the size of its picture.
    const qreal ratio = screenPixelRatio();
    // Each of these two pictures is prepared once and used twice, as it is for the about button
    // and mirrored for the exit button.
    const QPixmap fish = preparedPicture(windowPictures::fishPicture, ratio);
    const QPixmap shark = preparedPicture(windowPictures::sharkPicture, ratio);
    struct ImageRow
    {
        // Exactly one of the two members is set in a row. The loop tests link first and otherwise
        // writes through plain, so a row with both null would write through a null member pointer.
        QLabel *MainControls::*plain;        // a picture that takes no mouse
        ClickableLabel *MainControls::*link; // or one that does
        const char *name;
        QPixmap picture;
        bool shown;
        const char *toolTip;
    };
    // Image2 and Image4 start hidden because they are the pressed looks, which get attached to
    // Image3 and Image5 after the loop.
    const ImageRow images[] = {
        {nullptr, &MainControls::Image1, "Image1",
         preparedPicture(windowPictures::shipPicture, ratio), true, "Запуск показа флагов"},
        {nullptr, &MainControls::Image3, "Image3", fish, true, "О программе"},
        {&MainControls::Image2, nullptr, "Image2", shark, false, "О программе: нажато"},
        {nullptr, &MainControls::Image5, "Image5", mirrored(fish), true, "Сход с борта"},
        {&MainControls::Image4, nullptr, "Image4", mirrored(shark), false, "Сход с борта: нажато"},
        {nullptr, &MainControls::Image6, "Image6",
         preparedPicture(windowPictures::bannerPicture, ratio), true,
         "Морской интернет-клуб \"Тарвик\""},
    };
    // Every picture that takes the mouse shows the lifebuoy over it.
    const QCursor lifebuoy = lifebuoyCursor();
    for (const ImageRow &row : images) {
        QLabel *image = nullptr;
        // Only the clickable kind gets the lifebuoy cursor and, below, a tooltip; the plain kind
        // is set to plain text like the other ordinary labels.
        if (row.link) {
            auto *link = new ClickableLabel(client);
            c.*row.link = link;
            link->setCursor(lifebuoy);
            image = link;
        } else {
            image = new QLabel(client);
            image->setTextFormat(Qt::PlainText);
            c.*row.plain = image;
        }
        place(image, row.name);
        image->setPixmap(row.picture);
        // The pressed looks carry no tooltip; their text only names them.
        if (row.link)
            image->setToolTip(QString::fromUtf8(row.toolTip));
        image->setAccessibleName(QString::fromUtf8(row.toolTip));
        image->setVisible(row.shown);
    }

    // The about and exit buttons show their pressed pictures while held.
    c.Image3->setPressedLook(c.Image2);
    c.Image5->setPressedLook(c.Image4);

    // The subsection headings take a click, with the up-arrow over them.
    ClickableLabel *MainControls::*const headingMembers[] = {
        &MainControls::Label9,  &MainControls::Label10, &MainControls::Label11,
        &MainControls::Label12, &MainControls::Label13, &MainControls::Label14,
        &MainControls::Label15, &MainControls::Label16, &MainControls::Label17,
        &MainControls::Label18};
    // Advances only on heading rows, unlike i: row 7 takes entry 0, Label9, and row 16 takes entry
    // 9, Label18.
    std::size_t nextHeading = 0;
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        const LabelRow &row = labels[i];
        QLabel *label = nullptr;
        PreparedLabel *prepared = nullptr;
        if (row.member) {
            // Kept under both types: label for the steps shared with the headings, prepared for
            // drawAhead, which headings do not use. It stays null for a heading, and that sends
            // headings past the prepared branch.
            label = prepared = new PreparedLabel(client);
            label->setTextFormat(Qt::PlainText);
            c.*row.member = label;
        } else {
            auto *heading = new ClickableLabel(client);
            c.*headingMembers[nextHeading++] = heading;
            heading->setCursor(Qt::UpArrowCursor);
            heading->setAccessibleDescription(
                QStringLiteral("Сигналы подраздела в списке «Набор сигнала»"));
            label = heading;
        }
        label->setText(row.caption);
        place(label, row.name);
        // Font, text and alignment all have to be set before the label is measured or its font is
        // compared with the prepared one.
        label->setFont(timesFont(row.points, row.bold, row.italic));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setToolTip(QString::fromUtf8(row.toolTip));
        if (row.ink == Ink::Fixed)
            setColor(label, QPalette::WindowText, row.color);
        // Sized to its text, and given the highlight that stands out from
        // what lies behind it there; a label hidden at start, when it is
        // first shown.
        const auto fit = [label, fixed = row.fixedSize, ink = row.ink, highlightAt] {
            // Resizing keeps the top left corner that place() gave the label.
            if (!fixed)
                label->resize(oneLineTextSize(label));
            // Follows the resize, since the colour is chosen from the background under the label's
            // final rectangle.
            if (ink == Ink::Highlight)
                setColor(label, QPalette::WindowText, highlightAt(label->geometry()));
        };
        // A label whose font came out other than the one drawn ahead measures
        // and draws itself.
        if (prepared && drawnAhead && lookOf[i] >= 0 &&
            label->font() == drawnAhead->look(lookOf[i]).font) {
            // Stands in for fit(): the size was already worked out for the same text and font, so
            // nothing is measured again.
            label->resize(drawnAhead->size(lookOf[i]));
            // Default and Fixed labels need no colour here; the first keeps the palette's and the
            // second was coloured above.
            if (row.ink == Ink::Highlight)
                setColor(label, QPalette::WindowText, drawnAhead->ink(lookOf[i]));
            prepared->drawAhead(drawnAhead, lookOf[i]);
        } else if (row.shown) {
            fit();
        } else {
            // Saves measuring the ten hidden headings during start-up; each is sized and coloured
            // when it first appears.
            whenFirstShown(label, fit);
        }
        label->setVisible(row.shown);
    }
    // Stands after the loop, which sets the empty tooltip from the table and would wipe this text
    // if it ran later.
    c.Label32->setToolTip(QStringLiteral("E-mail автора программы: ") + settings::authorEmail);
    c.Label32->setCursor(envelopeCursor());

    // The flag show's timers; the show configures and starts them.
    QTimer *MainControls::*const timers[] = {&MainControls::Timer1, &MainControls::Timer2,
                                             &MainControls::Timer3};
    // Each timer is only created and named here, Timer1 to Timer3; it has no interval and is not
    // running.
    for (int i = 0; i < 3; ++i) {
        auto *timer = new QTimer(timerOwner);
        c.*timers[i] = timer;
        timer->setObjectName(QStringLiteral("Timer%1").arg(i + 1));
    }

    // A button's tooltip tells a screen reader what it does.
    for (QPushButton *button : client->findChildren<QPushButton *>())
        button->setAccessibleDescription(button->toolTip());
    // Qt on Linux names a selector by its chosen item; what it is for stays
    // in the description.
    for (Selector *selector : client->findChildren<Selector *>()) {
        // Combo7 and Combo8 have empty tooltips but were named above, so they keep those names;
        // the six flag selectors take their tooltip.
        if (selector->accessibleName().isEmpty())
            selector->setAccessibleName(selector->toolTip());
        // Copied after the fallback above, so the description is filled in either case.
        selector->setAccessibleDescription(selector->accessibleName());
    }

    // Needs every control to exist, so it comes last. Each call links one neighbouring pair,
    // Picture1 to Picture2 first; the 37 widgets take 36 calls, and running them from front to
    // back keeps the chain in list order.
    const QList<QWidget *> tabOrder = keyboardOrder(c);
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    return c;
}

// Reads the members directly and does not check them, so it must be given a struct that
// buildMainControls has filled.
QList<QWidget *> keyboardOrder(const MainControls &c)
{
    // The flag selectors run backwards, from Combo6 to Combo1, and the order in this list is
    // exactly the order the Tab key follows.
    QList<QWidget *> order = {c.Picture1,  c.Picture2,  c.Picture3, c.Combo6,   c.Combo5,
                              c.Combo4,    c.Combo3,    c.Combo2,   c.Combo1,   c.Text1,
                              c.Combo7,    c.Command1,  c.Command2, c.Command3, c.Command4,
                              c.Command5,  c.Command6,  c.Command7, c.Command8, c.Command9,
                              c.Command10, c.Command11, c.Combo8,   c.Image1};
    // Uses the order of headings(), Label9 to Label18, so changing that array also changes
    // keyboard movement.
    for (ClickableLabel *heading : c.headings())
        order.append(heading);
    // The pressed looks Image2 and Image4 are left out, as are the plain labels, since none of
    // them acts on a click.
    order.append({c.Image6, c.Image3, c.Image5});
    return order;
}
