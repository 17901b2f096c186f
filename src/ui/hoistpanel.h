// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/spelling.h"
#include "ui/hoistpicture.h"

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// A typed text drawn as it is spelt in flags, with the choices of how
// (captions, horizontal hoists) and what to do with the picture: copy it
// (as an image and as SVG), save it as PNG or SVG, print it.
class HoistPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HoistPanel(QWidget *parent = nullptr);

    // Spells `text`; a text that cannot be spelt shows why instead.
    void setText(const QString &text);
    QString text() const { return shownText; }
    const spelling::Spelling &spelling() const { return spelt; }
    hoistpicture::Options options() const;
    // The picture as it is copied and saved: at the default scale.
    hoistpicture::Layout pictureLayout() const;

    void copyPicture();
    // Asks for a file (PNG or SVG by its name's ending, PNG when it has
    // none) and writes the picture there; the folder is offered next time.
    void savePicture();

    // Lets a test answer the file dialog: it gets the suggested path and
    // returns the chosen one, empty for Cancel.
    using FileChooser = std::function<QString(const QString &suggested)>;
    void setFileChooser(FileChooser chooser) { chooseFile = std::move(chooser); }

    // The folder a picture was last saved in, kept between runs; the
    // pictures folder before the first.
    static QString lastFolder();

signals:
    void printRequested(const QString &text);

private:
    void redraw();

    QString shownText;
    spelling::Spelling spelt;
    QComboBox *captionsBox;
    QCheckBox *horizontalBox;
    QLabel *problemLabel;
    QLabel *pictureLabel;
    QScrollArea *scroll;
    QPushButton *copyButton;
    QPushButton *saveButton;
    QPushButton *printButton;
    FileChooser chooseFile;
};
