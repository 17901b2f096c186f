// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include "ui/clickablelabel.h"

#include <QAccessibleWidget>

#include <mutex>

namespace {

// Name: the accessible name set, else the caption, else the tooltip.
// Description: the one set, else the tooltip when the name is not it.
QString nameOf(const QLabel *label)
{
    if (!label->accessibleName().isEmpty())
        return label->accessibleName();
    if (!label->text().isEmpty())
        return label->text();
    return label->toolTip();
}

// With no name or caption set, the tooltip already serves as the name, so a label with only the
// tooltip "Flag A" gets that name and an empty description and is not read out twice.
QString descriptionOf(const QLabel *label)
{
    if (!label->accessibleDescription().isEmpty())
        return label->accessibleDescription();
    return label->toolTip() == nameOf(label) ? QString() : label->toolTip();
}

class LabelAccessible : public QAccessibleWidget
{
public:
    LabelAccessible(QLabel *label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because the constructor accepts only a QLabel.
        const auto *label = static_cast<const QLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
            return nameOf(label);
        case QAccessible::Description:
            return descriptionOf(label);
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

class ClickableLabelAccessible : public LabelAccessible
{
public:
    explicit ClickableLabelAccessible(ClickableLabel *label)
        : LabelAccessible(label, QAccessible::Button)
    {
    }

    // Replaces the base class's list, so the press is the one action offered; doAction() ignores
    // other names.
    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<ClickableLabel *>(widget())->pressAndRelease();
    }
};

// Qt calls this with an object's class name, then with those of its base classes, until a factory
// returns an interface, which Qt then owns. Null leaves the object to the other factories.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("ClickableLabel"))
        return new ClickableLabelAccessible(static_cast<ClickableLabel *>(object));
    if (className == QLatin1String("PictureSlot"))
        return new LabelAccessible(static_cast<PictureSlot *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(interfaceFor); });
}

PictureSlot::PictureSlot(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    installAccessibleInterfaces();
    setFocusPolicy(Qt::StrongFocus);
    // A set name wins over caption and tooltip in nameOf(), so it has to be replaced whenever the
    // slot's flag changes.
    setAccessibleName(emptyName());
}

QString PictureSlot::emptyName()
{
    return QStringLiteral("Нет флага");
}
