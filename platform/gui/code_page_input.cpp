#include "platform/gui/code_page_input.h"

#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "platform/qt/qtext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QToolTip>
#include <QValidator>

namespace platform {
namespace {

// Refuses a text with a character Windows-1251 lacks, after composing it.
class CodePageValidator : public QValidator {
public:
    CodePageValidator(QLineEdit* field, QString hint)
        : QValidator(field), field_(field), hint_(std::move(hint)) {}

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
        QToolTip::showText(field_->mapToGlobal(QPoint(0, field_->height())),
                           hint_ + refused.join(QStringLiteral(", ")), field_);
        return Invalid;
    }

private:
    QLineEdit* field_;
    QString hint_;
};

} // namespace

void keepToCodePage(std::string_view window, std::string_view control, std::string hint) {
    QWidget* widget = controlWidget(window, control);
    QLineEdit* field = qobject_cast<QLineEdit*>(widget);
    if (auto* list = qobject_cast<QComboBox*>(widget)) field = list->lineEdit();
    if (!field) return;  // a list without a text field takes nothing typed
    field->setValidator(new CodePageValidator(field, toQt(hint)));
}

} // namespace platform
