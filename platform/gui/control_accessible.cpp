#include "platform/gui/control_accessible.h"

#include "platform/qt/qtext.h"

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

QString spokenLine(const std::string& text) {
    QString s = toQt(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.simplified();
}

void afterAnswer(QObject* context, std::function<void()> run) {
    QTimer::singleShot(0, context, std::move(run));
}

} // namespace platform
