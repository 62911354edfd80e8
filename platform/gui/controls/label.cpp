/*
 * Implements a label control: it keeps its text, colours and layout flags from a LabelSpec, paints
 * them in paintEvent, and runs the spec's click, mouse-enter and mouse-leave handlers. Each setter
 * stores its value and calls update(), so the next paint reads the new state, and a fitted label
 * is resized to fittedLabelSize on construction and on every text change. LabelAccessible presents
 * a label to screen readers as static text or, when it has a click handler, as a link.
 * captureWindow sets the paintedBlank_ flag for the length of one grab, so the label is captured
 * as if it had no text.
 */
#include "platform/gui/controls/label.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"
#include "platform/gui/control_accessible.h"
#include "platform/draw/bitmap_qt.h"
#include "platform/draw/capture.h"
#include "platform/qt/qcolour.h"

#include "platform/qt/qtext.h"
#include "platform/gui/internal/window.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

// Every CR, LF and CR LF ends a line.
QString withLineBreaks(std::string_view text) {
    QString s = toQt(text);
    // CR LF must be replaced before a lone CR, or each CR LF would become two line breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Callers must pass a Label; the property table lambdas get only Label controls through
// kindProperties.
Label& asLabel(Control& c) { return static_cast<Label&>(c); }

} // namespace

QSize fittedLabelSize(std::string_view text, const FontSpec& font) {
    int width = 0;
    for (size_t start = 0;;) {  // the widest of the lines
        // For "ab\r\ncd", the first pass measures "ab" (end 2) and moves start to 4; the second
        // finds npos, and substr clamps the count so "cd" is measured. An empty text measures one
        // empty line.
        const size_t end = text.find_first_of("\r\n", start);
        width = std::max(width, lineWidth(font, text.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (font.bold || font.italic) width += lineWidth(font, " ");
    // A 10-point font gives 10 + 12 = 22; a 14-point font gives 14 + 16 = 30.
    const int height = font.size + (font.size < 14 ? 12 : 16);
    return QSize(width, height);
}

Label::Label(Window& window, const LabelSpec& spec)
    : QWidget(&window),
      Control(window, spec.name, "LABEL", resolveFont(window.fontSpec(), spec.font)),
      text_(spec.text),
      qfont_(toQFont(fontSpec())),
      textColour_(spec.textColour.value_or(rgb(0, 0, 0))),
      background_(spec.background),
      transparent_(spec.transparent),
      fitted_(spec.fitted),
      align_(spec.align),
      wordWrap_(spec.wordWrap),
      decorative_(spec.decorative),
      onClick_(spec.onClick),
      onEnter_(spec.onMouseEnter),
      onLeave_(spec.onMouseLeave) {
    setFocusPolicy(Qt::NoFocus);  // only ever focused on purpose (setFocus)
    setFont(qfont_);
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    if (!spec.spokenName.empty()) setSpokenName(spec.spokenName);
    QRect r(spec.x, spec.y, spec.width, spec.height);
    // A fitted label keeps the spec's x and y but ignores its width and height.
    if (fitted_) r.setSize(fittedLabelSize(text_, fontSpec()));
    setPlace(r);
}

const PropertyTable<Control>* Label::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Transparent", [](Control& c) { return Value(asLabel(c).transparent()); },
         [](Control& c, const Value& v) { asLabel(c).setTransparent(boolValue(v, "Transparent")); }},
        {"AutoSize", [](Control& c) { return Value(asLabel(c).fitted()); },
         [](Control& c, const Value& v) { asLabel(c).setFitted(boolValue(v, "AutoSize")); }},
    };
    return &table;
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    // The label is refitted before update(), so the repaint uses the new size.
    if (fitted_) refit();
    update();
}

void Label::setFontColour(Colour colour) {
    textColour_ = colour;
    update();
}

void Label::setBackColour(std::optional<Colour> colour) {
    background_ = colour;
    // Setting a colour turns transparency off, but clearing it leaves transparent_ unchanged;
    // paintEvent then falls back to the window's background.
    if (colour) transparent_ = false;
    update();
}

void Label::setTransparent(bool on) {
    transparent_ = on;
    update();
}

void Label::setFitted(bool on) {
    fitted_ = on;
    // Turning fitting off keeps the current size.
    if (on) refit();
}

void Label::refit() {
    // Only the size changes; the position is kept.
    QRect r = place();
    r.setSize(fittedLabelSize(text_, fontSpec()));
    setPlace(r);
}

void Label::applyGeometry() { QWidget::setGeometry(place()); }

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    if (!transparent_) {
        QRect ground = rect();
        // While blanked, a fitted label fills only the area an empty text would fit in, the width
        // of "" by the font-derived height, and leaves the rest of the widget unpainted.
        if (paintedBlank_ && fitted_) ground.setSize(fittedLabelSize("", fontSpec()));
        p.fillRect(ground, toQColor(background_.value_or(owner().background())));
    }
    if (text_.empty() || paintedBlank_) return;
    int flags = Qt::AlignTop | Qt::TextExpandTabs;
    flags |= align_ == Align::Centre  ? Qt::AlignHCenter
             : align_ == Align::Right ? Qt::AlignRight
                                      : Qt::AlignLeft;
    // A fitted label is exactly as wide as its text: it never wraps.
    if (wordWrap_ && !fitted_) flags |= Qt::TextWordWrap;
    p.setFont(qfont_);
    p.setPen(toQColor(textColour_));
    p.drawText(rect(), flags, withLineBreaks(text_));
}

void Label::mousePressEvent(QMouseEvent* event) {
    // The click of a label is the button going down, so that a click can
    // start something that goes on while the button is held.
    if (event->button() == Qt::LeftButton) click();
}

void Label::click() {
    // The handler is copied first, so the callable stays alive even if running it replaces
    // onClick_.
    const Handler h = onClick_;
    run(h, "click");
}

void Label::enterEvent(QEnterEvent*) {
    const Handler h = onEnter_;
    run(h, "mouse enter");
}

void Label::leaveEvent(QEvent*) {
    const Handler h = onLeave_;
    run(h, "mouse leave");
}

void Label::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    gotFocus();
}

// ---- What a screen reader learns -------------------------------------------

namespace {

// A static text named by its text; a label with a click handler (the link
// label) is a link whose press action runs it.
class LabelAccessible : public ControlAccessible {
public:
    explicit LabelAccessible(Label* label)
        : ControlAccessible(label, label->clickable() ? QAccessible::Link : QAccessible::StaticText),
          label_(label) {}

    QStringList actionNames() const override {
        if (!label_->clickable()) return ControlAccessible::actionNames();
        return QStringList(pressAction()) + ControlAccessible::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && label_->clickable()) {
            // The click is deferred until the screen reader has its answer, and isEnabled is
            // checked at that point, not when the action is requested.
            afterAnswer(label_, [l = label_] {
                if (l->isEnabled()) l->click();
            });
            return;
        }
        ControlAccessible::doAction(action);
    }

protected:
    QString name() const override { return spokenLine(label_->text()); }

private:
    Label* label_;
};

} // namespace

bool Label::decorative() const {
    // With an empty text, no accessible name and no click handler, the label counts as decorative
    // even if decorative_ is false.
    return decorative_ || (text_.empty() && accessibleName().isEmpty() && !clickable());
}

QAccessibleInterface* Label::makeAccessible() { return new LabelAccessible(this); }

// ---- Operations by name (gui.h) --------------------------------------------

void addLabel(std::string_view window, const LabelSpec& spec) {
    addControlOfKind<Label>(window, spec, "addLabel");
}

Bitmap captureWindow(std::string_view window, std::string_view blankLabel) {
    QWidget& widget = *windowWidget(window);
    // An empty or unknown label name means the window is captured with no label blanked.
    Label* label = blankLabel.empty() || !controlExists(window, blankLabel)
                       ? nullptr
                       : &controlOfKind<Label>(window, blankLabel, "captureWindow");
    // The destructor clears the flag even if the grab throws, so the label never stays blank on
    // screen.
    struct Blank {
        Label* label;
        explicit Blank(Label* l) : label(l) {
            if (label) label->setPaintedBlank(true);
        }
        ~Blank() {
            if (label) label->setPaintedBlank(false);
        }
    } blank(label);
    return toBitmap(grabClientArea(widget));
}

} // namespace platform
