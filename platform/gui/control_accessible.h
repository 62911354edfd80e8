#pragma once
// What a screen reader learns of a control of the kit, over the platform's
// accessibility bus (AT-SPI on Linux). Qt describes its own widgets (date
// pickers, fields, sliders) itself. A kind whose widget Qt would leave a
// nameless filler (one the kind paints itself) or describe wrongly (a list,
// which Qt names by its value) describes its control instead:
// Control::makeAccessible() returns a ControlAccessible of the kind's role,
// whose name, value, description and states the kind gives by overriding
// the hooks below (and its actions by Qt's own actionNames and doAction).
// A name the program gave (the property "AccessibleName") goes first,
// before the kind's.

#include <QAccessibleWidget>
#include <QString>
#include <functional>
#include <string>

class QDateEdit;
class QObject;

namespace platform {

class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

protected:
    // The name when the program gave none; each defaults to Qt's.
    virtual QString name() const { return QAccessibleWidget::text(QAccessible::Name); }
    virtual QString value() const { return QAccessibleWidget::text(QAccessible::Value); }
    virtual QString description() const { return QAccessibleWidget::text(QAccessible::Description); }
    // The kind's own states, over Qt's.
    virtual void addStates(QAccessible::State&) const {}
};

// Tells a screen reader a date field's date as its value. Qt describes a
// date field as a spin button (its text, read and edited, is the date as
// shown) whose value, range and step it reads from the field's properties
// "value", "minimum", "maximum" and "stepSize", which a date field lacks:
// without them a screen reader hears 0 of 0..0. The field then keeps them
// as its date the way the kit's "Date" property gives it, year * 10000 +
// month * 100 + day (19900315), its range of dates and 1. A value a screen
// reader sets is taken when it is a day of that range, else put back.
void tellDateAsValue(QDateEdit& field);

// A caption or label text (Windows-1251) as one line.
QString spokenLine(const std::string& text);

// Runs an action once the screen reader has had its answer: a click may
// open a modal window, whose loop would hold the answer back until it ends
// if it began among the events that carry the answer. Nothing runs once
// `context` is gone.
void afterAnswer(QObject* context, std::function<void()> run);

} // namespace platform
