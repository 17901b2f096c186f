// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/appearance.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include <cmath>
#include <utility>

#ifdef KRYU71_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

int pointsToPixels(double points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

const QString &timesFamily()
{
    // A name the font database does not hold is looked up among fontconfig's
    // substitutes again for every style and script; the stand-in's own name
    // is found at once, and draws the same.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &name : {timesNewRoman, timesStandIn}) {
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
        }
        return timesNewRoman;
    }();
    return family;
}

QFont timesFont(double points, bool bold, bool italic)
{
    QFont font(timesFamily());
    font.setStyleHint(QFont::Serif);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont withLoadedFamily(QFont font)
{
    // QFontInfo loads the face once; the name it reports is one the font
    // database holds, so the other scripts go straight to it.
    const QString loaded = QFontInfo(font).family();
    if (!loaded.isEmpty())
        font.setFamily(loaded);
    return font;
}

QFont dialogFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pointsToPixels(8.25));
    return withLoadedFamily(font);
}

std::jthread readFontconfig()
{
#ifdef KRYU71_HAVE_FONTCONFIG
    // FcInit does nothing once the configuration is loaded, so Qt's own call
    // to it later only finds what was read here.
    return std::jthread([] { FcInit(); });
#else
    return {};
#endif
}

std::jthread warmUpFonts(std::jthread fontconfigRead)
{
    return std::jthread([fontconfigRead = std::move(fontconfigRead)]() mutable {
        if (fontconfigRead.joinable())
            fontconfigRead.join();
        QFontDatabase::families();
    });
}

namespace {

class FirstShow : public QObject
{
public:
    FirstShow(QWidget *widget, std::function<void()> prepare)
        : QObject(widget), prepare(std::move(prepare))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            const std::function<void()> run = std::move(prepare);
            deleteLater();
            run();
        }
        return false;
    }

private:
    std::function<void()> prepare;
};

} // namespace

void whenFirstShown(QWidget *widget, std::function<void()> prepare)
{
    new FirstShow(widget, std::move(prepare));
}

void setColor(QWidget *control, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(role, color);
    control->setPalette(palette);
}
