#include "platform/gui/code_page_input.h"

#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "platform/qt/qtext.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

namespace platform {
namespace {

// How long the hint stays when nothing else takes it away, as long as the
// desktop's tooltip of a short text stays.
constexpr int kHintMs = 10000;

// The hint under a field, drawn as the desktop's tooltips are. Not the
// toolkit's own tooltip: that one goes 300 ms after the next key is let
// go, which is the key that was refused, so the user would hardly read
// it. This one stays until the field takes an edit, loses the focus or
// its window goes, or for kHintMs.
class RefusedHint : public QLabel {
public:
    // `control` is the field, or the list whose text field it is: the list
    // takes the focus for it.
    RefusedHint(QLineEdit* field, QWidget* control)
        : QLabel(field, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), field_(field),
          control_(control) {
        setObjectName(QStringLiteral("codePageHint"));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setWordWrap(false);
        timer_.setSingleShot(true);
        timer_.setInterval(kHintMs);
        QObject::connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
        QObject::connect(field, &QLineEdit::textEdited, this, &QWidget::hide);
        control->installEventFilter(this);
        control->window()->installEventFilter(this);
    }

    void say(const QString& text) {
        setText(text);
        adjustSize();
        move(field_->mapToGlobal(QPoint(0, field_->height())));
        show();
        raise();
        timer_.start();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
        painter.end();
        QLabel::paintEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::WindowDeactivate:
            if (watched == control_ || watched == control_->window()) hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* field_;
    QWidget* control_;
    QTimer timer_;
};

// Refuses a text with a character Windows-1251 lacks, after composing it.
class CodePageValidator : public QValidator {
public:
    CodePageValidator(QLineEdit* field, QWidget* control, QString hint)
        : QValidator(field), hint_(std::move(hint)), shown_(new RefusedHint(field, control)) {}

    State validate(QString& input, int& pos) const override {
        const QString composed = input.normalized(QString::NormalizationForm_C);
        if (composed != input) {
            pos = input.left(pos).normalized(QString::NormalizationForm_C).size();
            input = composed;
        }
        QStringList refused;
        for (const char32_t c : input.toUcs4()) {
            if (cp1251Of(c) >= 0) continue;
            const QString letter = QChar(0xAB) + QString::fromUcs4(&c, 1) + QChar(0xBB);
            if (!refused.contains(letter)) refused += letter;
        }
        if (refused.isEmpty()) return Acceptable;
        shown_->say(hint_ + refused.join(QStringLiteral(", ")));
        return Invalid;
    }

private:
    QString hint_;
    RefusedHint* shown_;  // a child of the field
};

} // namespace

void keepToCodePage(std::string_view window, std::string_view control, std::string hint) {
    QWidget* widget = controlWidget(window, control);
    QLineEdit* field = qobject_cast<QLineEdit*>(widget);
    if (auto* list = qobject_cast<QComboBox*>(widget)) field = list->lineEdit();
    if (!field) return;  // a list without a text field takes nothing typed
    field->setValidator(new CodePageValidator(field, widget, toQt(hint)));
}

} // namespace platform
