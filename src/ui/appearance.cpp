// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/appearance.h"

#include <QEvent>
#include <QFontDatabase>
#include <QWidget>

#include <cmath>

int pointsToPixels(double points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

QFont timesFont(double points, bool bold, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont dialogFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pointsToPixels(8.25));
    return font;
}

std::jthread warmUpFonts()
{
    return std::jthread([] { QFontDatabase::families(); });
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
