#include "platform/gui/internal/accessible.h"

#include "platform/gui/controls/combo.h"
#include "platform/gui/controls/label.h"
#include "platform/gui/controls/owner_button.h"
#include "platform/gui/controls/picture.h"
#include "platform/gui/internal/window.h"
#include "platform/qt/qtext.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace platform {
namespace {

// A caption or label text as one line.
QString oneLine(const std::string& text) {
    QString s = toQt(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.simplified();
}

// An action runs once the screen reader has had its answer: a click may
// open a modal window, whose loop would hold the answer back until it ends
// if it began among the events that carry the answer.
void later(QObject* context, std::function<void()> run) { QTimer::singleShot(0, context, std::move(run)); }

class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(OwnerButton* button)
        : QAccessibleWidget(button, QAccessible::Button), button_(button) {}

    QString text(QAccessible::Text t) const override {
        const bool captioned = !button_->text().empty();
        if (t == QAccessible::Name && button_->accessibleName().isEmpty())
            return captioned ? oneLine(button_->text()) : toQt(button_->tooltip());
        // A button named by its tooltip is not described by it again.
        if (t == QAccessible::Description && !captioned && button_->accessibleDescription().isEmpty())
            return {};
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button_->pressed();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // isEnabled, when the click comes: the button's own flag and its
        // window's, disabled while a modal window is open.
        later(button_, [b = button_] {
            if (b->isEnabled()) b->click();
        });
    }

private:
    OwnerButton* button_;
};

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label)
        : QAccessibleWidget(label, label->clickable() ? QAccessible::Link : QAccessible::StaticText),
          label_(label) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && label_->accessibleName().isEmpty()) return oneLine(label_->text());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        if (!label_->clickable()) return QAccessibleWidget::actionNames();
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && label_->clickable()) {
            later(label_, [l = label_] {
                if (l->isEnabled()) l->click();
            });
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    Label* label_;
};

// A drop-down list as Qt describes it (its dropped list, and the text field
// of a name list, as its children), but named by the name the program gave:
// on Linux Qt names a list by its value, so that the name list would be
// called by whatever name it shows.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox), list_(list) {}

    int childCount() const override { return list_->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(list_->view());
        if (index == 1 && list_->isEditable()) return QAccessible::queryAccessibleInterface(list_->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == list_->view()) return 0;
        if (list_->isEditable() && child->object() == list_->lineEdit()) return 1;
        return -1;
    }

    QString text(QAccessible::Text t) const override {
        const QString value = list_->isEditable() ? list_->lineEdit()->text() : list_->currentText();
        if (t == QAccessible::Value) return value;
        if (t == QAccessible::Name) return list_->accessibleName().isEmpty() ? value : list_->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list_->view()->isVisible();
        s.editable = list_->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (list_->view()->isVisible()) list_->hidePopup();
        else list_->showPopup();
    }

private:
    ComboBox* list_;
};

QAccessibleInterface* describe(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* list = dynamic_cast<ComboBox*>(object);
        return list ? new ListAccessible(list) : nullptr;
    }
    // The toolkit's own widgets declare no class of their own to Qt.
    if (className != QLatin1String("QWidget")) return nullptr;
    if (auto* button = dynamic_cast<OwnerButton*>(object)) return new ButtonAccessible(button);
    if (auto* label = dynamic_cast<Label*>(object)) return new LabelAccessible(label);
    if (auto* picture = dynamic_cast<Picture*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* window = dynamic_cast<Window*>(object))
        return new QAccessibleWidget(
            window, window->kind() == WindowKind::Modal ? QAccessible::Dialog : QAccessible::Window);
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
