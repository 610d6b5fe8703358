// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

#include "common/gauge.h"

namespace {
// Drops each "&", Qt's mark for a shortcut key, and then colons and spaces from the end in any
// mix: "Po&čet : " becomes "Počet". Colons inside the text stay.
QString withoutColon(QString text)
{
    text.remove(QLatin1Char('&'));
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(':')))
        text.chop(1);
    return text;
}

// Looks only among the direct children of the widget's parent, so a label elsewhere in the window
// is not found. Null for a widget without a parent.
const QLabel* namingLabel(const QWidget& widget)
{
    if (!widget.parentWidget()) return nullptr;
    for (const QLabel* label :
         widget.parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->buddy() == &widget) return label;
    return nullptr;
}

// The gauge as a progress bar whose value is the percentage it shows.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(TGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the value interface through this call. The cast matters because the second base
        // lies at another address than the object, and a void pointer cannot adjust it later.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget itself wins over the label's.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return labelOf(*widget());
        if (t == QAccessible::Value)
            return QString::number(gauge()->PercentDone()) + QLatin1Char('%');
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return gauge()->PercentDone(); }
    // The gauge only displays, so a value set by an assistive tool is ignored.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast is unchecked and holds because the constructor accepts nothing but a TGauge.
    const TGauge* gauge() const { return static_cast<const TGauge*>(object()); }
};

// A text that a label names, read as "label: text". Its name follows both
// texts as they change; QLabel tells of every change of its own.
class LabelledTextAccessible : public QAccessibleWidget {
public:
    explicit LabelledTextAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    // The name is put together at each call, so it needs no update when either label changes. With
    // the heading "Počet:" and the text "2" it is "Počet: 2".
    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const QLabel*>(object());
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) {
            const QString heading = labelOf(*label);
            // Without a heading the text stands alone, not behind a stray colon.
            if (heading.isEmpty()) return label->text();
            return heading + QStringLiteral(": ") + label->text();
        }
        if (t == QAccessible::Value) return label->text();
        return QAccessibleWidget::text(t);
    }
};

// Null means that this factory has nothing to offer, and Qt goes on to its own interfaces. The
// casts rely on the class name passed in.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("TGauge"))
        return new GaugeAccessible(static_cast<TGauge*>(object));
    // Only a text label that another names; pictures and the rest stay Qt's.
    if (className == QLatin1String("QLabel")) {
        auto* label = static_cast<QLabel*>(object);
        // The naming label must already have its buddy set when Qt asks, or the text gets Qt's
        // plain interface.
        if (label->pixmap().isNull() && namingLabel(*label))
            return new LabelledTextAccessible(label);
    }
    return nullptr;
}
} // namespace

// An empty string stands both for no naming label and for one with nothing but colons and spaces.
QString labelOf(const QWidget& widget)
{
    const QLabel* label = namingLabel(widget);
    return label ? withoutColon(label->text()) : QString();
}

void installAccessibility()
{
    // Qt calls the factory when an interface is first wanted for an object.
    QAccessible::installFactory(factory);
}
