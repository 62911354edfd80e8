#include "platform/gui/internal/accessible.h"

#include "platform/gui/control.h"
#include "platform/gui/internal/window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {
namespace {

// A window: a frame, or a dialog that is modal, named by its title. Its
// children are its controls less those a screen reader passes over
// (Control::decorative), in creation order.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(Window* window)
        : QAccessibleWidget(window, modal(window) ? QAccessible::Dialog : QAccessible::Window) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The window disables the others itself rather than through Qt.
        if (modal(static_cast<Window*>(widget()))) s.modal = true;
        return s;
    }

    int childCount() const override { return static_cast<int>(heard().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = heard();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return static_cast<int>(heard().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    static bool modal(const Window* window) { return window->kind() == WindowKind::Modal; }

    // The window's child widgets as Qt lists them, less the decorative.
    QList<QWidget*> heard() const {
        QList<QWidget*> out;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            if (const auto* control = dynamic_cast<const Control*>(w); control && control->decorative())
                continue;
            out.push_back(w);
        }
        return out;
    }
};

// Qt asks for each class of the object's, its own first; the toolkit's
// widgets declare no class of their own to Qt, so each is described when
// asked for by its own class (QWidget, QComboBox...) and left to Qt's
// description of it otherwise.
QAccessibleInterface* describe(const QString& className, QObject* object) {
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (auto* control = dynamic_cast<Control*>(object)) return control->makeAccessible();
    if (auto* window = dynamic_cast<Window*>(object)) return new WindowAccessible(window);
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(describe);
}

} // namespace platform
