// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hoistpanel.h"

#include "ui/messagebox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Shows the flag hoists spelt from a text and lets the user copy, save or print them. setText
// stores the text and its spelling, and redraw, copyPicture and savePicture all work from that
// spelling and the two choice controls. The panel's picture is laid out at the fixed height below,
// whereas copies and files get a fresh layout at the height Options starts with. A text that
// cannot be spelt shows a problem message in place of the picture and disables the three buttons.
constexpr int shownHeight = 180; // of the picture in the panel, in pixels
const QString svgMime = QStringLiteral("image/svg+xml");
const QString folderKey = QStringLiteral("hoistPictures/lastFolder");

// lastFolder reads and savePicture writes through this one path, so both use the same file.
QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/kryu71.ini");
}

} // namespace

HoistPanel::HoistPanel(QWidget *parent) : QWidget(parent)
{
    captionsBox = new QComboBox(this);
    // The order counts: options() casts the chosen index straight to hoistpicture::Captions, so
    // each item must stand at the position of its enum value.
    captionsBox->addItems({QStringLiteral("Без подписей"), QStringLiteral("Буквы и цифры"),
                           QStringLiteral("Названия флагов")});
    captionsBox->setAccessibleName(QStringLiteral("Подписи у флагов"));
    horizontalBox = new QCheckBox(QStringLiteral("&Горизонтально"), this);
    horizontalBox->setAccessibleName(QStringLiteral("Флаги подъёма в строку"));
    problemLabel = new QLabel(this);
    problemLabel->setObjectName(QStringLiteral("problem"));
    problemLabel->setTextFormat(Qt::PlainText);
    problemLabel->setWordWrap(true);
    // Made without a parent because setWidget below hands it to the scroll area.
    pictureLabel = new QLabel;
    pictureLabel->setObjectName(QStringLiteral("picture"));
    pictureLabel->setTextFormat(Qt::PlainText);
    pictureLabel->setAccessibleName(QStringLiteral("Подъёмы флагов"));
    pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll = new QScrollArea(this);
    scroll->setWidget(pictureLabel);
    // The scroll area leaves the label's size alone, so redraw has to resize it for every picture.
    scroll->setWidgetResizable(false);
    scroll->setMinimumHeight(shownHeight + 24);
    copyButton = new QPushButton(QStringLiteral("Копировать изображение"), this);
    copyButton->setAccessibleName(copyButton->text());
    saveButton = new QPushButton(QStringLiteral("Сохранить…"), this);
    saveButton->setAccessibleName(QStringLiteral("Сохранить изображение"));
    printButton = new QPushButton(QStringLiteral("Печать…"), this);
    printButton->setAccessibleName(QStringLiteral("Печать подъёмов"));

    auto *choices = new QHBoxLayout;
    choices->addWidget(captionsBox);
    choices->addWidget(horizontalBox);
    choices->addStretch(1);
    choices->addWidget(copyButton);
    choices->addWidget(saveButton);
    choices->addWidget(printButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(problemLabel);
    layout->addWidget(scroll, 1);
    layout->addLayout(choices);

    // Connected only after the items are in: adding the first item to an empty box changes its
    // index, and redraw would run before the panel is complete.
    connect(captionsBox, &QComboBox::currentIndexChanged, this, &HoistPanel::redraw);
    connect(horizontalBox, &QCheckBox::toggled, this, &HoistPanel::redraw);
    connect(copyButton, &QPushButton::clicked, this, &HoistPanel::copyPicture);
    connect(saveButton, &QPushButton::clicked, this, &HoistPanel::savePicture);
    // The text is read at the click, so the signal carries the latest one given to setText.
    connect(printButton, &QPushButton::clicked, this, [this] { emit printRequested(shownText); });

    chooseFile = [this](const QString &suggested) {
        const QString png = QStringLiteral("Рисунок PNG (*.png)");
        const QString svg = QStringLiteral("Рисунок SVG (*.svg)");
        QString filter = png;
        QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить подъёмы"), suggested,
                                         png + QStringLiteral(";;") + svg, &filter);
        // A name without its ending takes the one of the kind chosen.
        const QString suffix = QFileInfo(path).suffix().toLower();
        // With the SVG filter chosen, "flags" becomes "flags.svg"; under the PNG filter "flags.v2"
        // has the suffix "v2" and becomes "flags.v2.png". The path of a cancelled dialog must stay
        // empty, since savePicture takes that as a cancel.
        if (!path.isEmpty() && suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
            path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        return path;
    };
    redraw();
}

hoistpicture::Options HoistPanel::options() const
{
    hoistpicture::Options o;
    o.captions = hoistpicture::Captions(captionsBox->currentIndex());
    o.orientation = horizontalBox->isChecked() ? Qt::Horizontal : Qt::Vertical;
    return o;
}

hoistpicture::Layout HoistPanel::pictureLayout() const
{
    return hoistpicture::layOut(spelt.hoists, options());
}

void HoistPanel::setText(const QString &text)
{
    shownText = text;
    spelt = spelling::spell(text);
    redraw();
}

void HoistPanel::redraw()
{
    const bool ok = spelt.ok();
    problemLabel->setText(spelling::problemText(spelt));
    problemLabel->setVisible(!ok);
    for (QWidget *w : {static_cast<QWidget *>(copyButton), static_cast<QWidget *>(saveButton),
                       static_cast<QWidget *>(printButton)})
        w->setEnabled(ok);
    if (!ok) {
        pictureLabel->clear();
        // Clearing the label does not shrink it; without this the scroll area would still scroll
        // over the old picture's space.
        pictureLabel->resize(0, 0);
        return;
    }
    hoistpicture::Options o = options();
    o.height = shownHeight;
    QImage picture = hoistpicture::image(hoistpicture::layOut(spelt.hoists, o));
    pictureLabel->setPixmap(QPixmap::fromImage(picture));
    pictureLabel->resize(picture.size());
    pictureLabel->setAccessibleDescription(spelling::textOf(spelt.hoists));
}

void HoistPanel::copyPicture()
{
    // The button is disabled for such a text; this covers a call that does not come from it.
    if (!spelt.ok())
        return;
    const hoistpicture::Layout layout = pictureLayout();
    auto *data = new QMimeData; // the clipboard takes it over
    data->setImageData(hoistpicture::image(layout));
    // The same layout is offered as a bitmap and as SVG, and the program that pastes takes the
    // form it understands.
    data->setData(svgMime, hoistpicture::svg(layout));
    QGuiApplication::clipboard()->setMimeData(data);
}

QString HoistPanel::lastFolder()
{
    const QString kept =
        QSettings(settingsPath(), QSettings::IniFormat).value(folderKey).toString();
    // Nothing is stored before the first save, and a stored folder may have been removed since;
    // both cases fall back to the pictures folder.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void HoistPanel::savePicture()
{
    if (!spelt.ok())
        return;
    // Spaces turn into hyphens for the suggested file name: hoists written as "AB CD" are offered
    // as "AB-CD.png".
    const QString name = spelling::textOf(spelt.hoists).replace(u' ', u'-');
    const QString path = chooseFile(QDir(lastFolder()).filePath(name + QStringLiteral(".png")));
    if (path.isEmpty())
        return;
    // The ending of the path decides the format, not the filter chosen in the dialog: "flags.SVG"
    // is written as SVG, and a path with another ending as PNG.
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    QString error;
    if (!hoistpicture::save(pictureLayout(),
                            svg ? hoistpicture::Format::Svg : hoistpicture::Format::Png, path,
                            &error)) {
        messageBox(this, error, mbOkOnly | mbExclamation, QStringLiteral("Подъёмы флагов"));
        return;
    }
    // Reached only after a successful save, so a folder where writing failed is not remembered.
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(folderKey, QFileInfo(path).absolutePath());
}
