/*
 * Routes a screen reader's questions about a kit control to the kind's hooks, and mirrors a date
 * field's date into numeric properties that a spin-button reader reads. A value that a reader
 * writes back is taken only when it is a valid day within the field's range. DateValue is a child
 * of its field and republishes the date on every change.
 */
#include "platform/gui/control_accessible.h"

#include "platform/qt/qtext.h"

#include <QDateEdit>
#include <QDynamicPropertyChangeEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

QString ControlAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        if (widget()->accessibleName().isEmpty()) return name();
        break;
    case QAccessible::Value: return value();
    case QAccessible::Description: return description();
    default: break;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ControlAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    addStates(s);
    return s;
}

namespace {

int packedDate(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

// Keeps a date field's value properties and takes a value set on them.
class DateValue : public QObject {
public:
    explicit DateValue(QDateEdit& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
        connect(&field, &QDateTimeEdit::dateChanged, this, [this] { publish(); });
        publish();
    }

    // publishing_ keeps publish()'s own setProperty calls from being read back as a value that a
    // screen reader set.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &field_ && event->type() == QEvent::DynamicPropertyChange && !publishing_ &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "value")
            take();
        return false;
    }

private:
    void publish() {
        publishing_ = true;
        field_.setProperty("value", packedDate(field_.date()));
        field_.setProperty("minimum", packedDate(field_.minimumDate()));
        field_.setProperty("maximum", packedDate(field_.maximumDate()));
        field_.setProperty("stepSize", 1);
        publishing_ = false;
    }

    void take() {
        const int v = qRound(field_.property("value").toDouble());
        // Unpacks the packed day: 19900315 gives year 1990, month 3, day 15. An impossible day
        // such as 19901345 makes an invalid date, so the field keeps its date.
        const QDate d(v / 10000, v / 100 % 100, v % 100);
        if (d.isValid() && d >= field_.minimumDate() && d <= field_.maximumDate()) field_.setDate(d);
        publish();  // the date's value, also when it did not change
    }

    QDateEdit& field_;
    bool publishing_ = false;
};

} // namespace

void tellDateAsValue(QDateEdit& field) { new DateValue(field); }  // owned by the field

QString spokenLine(const std::string& text) {
    QString s = toQt(text);
    // The pair goes first so that a CRLF becomes one space. simplified() then trims the ends and
    // merges runs of spaces.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.simplified();
}

void afterAnswer(QObject* context, std::function<void()> run) {
    // A zero-time single shot runs after the events now queued. Because it is tied to context, it
    // is dropped if context is destroyed first.
    QTimer::singleShot(0, context, std::move(run));
}

} // namespace platform
