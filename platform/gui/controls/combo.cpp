#include "platform/gui/controls/combo.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"
#include "platform/gui/control_accessible.h"

#include "platform/qt/qtext.h"
#include "platform/gui/internal/window.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <algorithm>
#include <array>
#include <deque>

namespace platform {
namespace {

ComboBox& asCombo(Control& c) { return static_cast<ComboBox&>(c); }

// Marks the toolkit's own changes of the selection, so that Qt's signal of
// them does not count as the user's.
class Quiet {
public:
    explicit Quiet(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Quiet() { flag_ = was_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    bool& flag_;
    bool was_;
};

// Whether the rows of a dropped list all have the same height: the height
// of one line of its font, unless an entry holds a line break or a letter
// that a font of other line metrics draws in place of the list's own. The
// bytes the entries hold are found in one pass at the first ask (again
// after a replacement of all entries, or for another font), then kept up
// to date entry by entry; only those are measured, once each, since
// measuring a letter the font lacks looks through the fallback fonts.
class RowHeights {
public:
    bool alike(const std::deque<std::string>& entries, const QFont& font) {
        if (!known_ || font.key() != fontKey_) {
            fontKey_ = font.key();
            held_.fill(false);
            uneven_.fill(kUnmeasured);
            for (const std::string& e : entries) hold(e);
            known_ = true;
            unevenEntries_ = 0;
        }
        const QFontMetrics metrics(font);
        const int line = metrics.size(0, QStringLiteral("AA")).height();
        bool recount = false;
        for (std::size_t b = 0; b < 256; ++b) {
            if (!held_[b] || uneven_[b] != kUnmeasured) continue;
            const QString text =
                QLatin1Char('A') + toQt(std::string(1, static_cast<char>(b))) + QLatin1Char('A');
            uneven_[b] = metrics.size(0, text).height() != line ? kUneven : kEven;
            recount = recount || uneven_[b] == kUneven;
        }
        if (recount)
            unevenEntries_ = static_cast<std::size_t>(
                std::count_if(entries.begin(), entries.end(),
                              [this](const std::string& e) { return uneven(e); }));
        return unevenEntries_ == 0;
    }

    void added(const std::string& entry) {
        if (!known_) return;
        hold(entry);
        if (uneven(entry)) ++unevenEntries_;
    }
    void removed(const std::string& entry) {
        if (known_ && uneven(entry)) --unevenEntries_;
    }
    void replaced() { known_ = false; }

private:
    static constexpr signed char kUnmeasured = -1, kEven = 0, kUneven = 1;

    void hold(const std::string& entry) {
        for (const char c : entry) held_[static_cast<unsigned char>(c)] = true;
    }
    bool uneven(const std::string& entry) const {
        for (const char c : entry)
            if (uneven_[static_cast<unsigned char>(c)] == kUneven) return true;
        return false;
    }

    bool known_ = false;                 // held_ and unevenEntries_ are up to date
    QString fontKey_;                    // of the font measured
    std::array<bool, 256> held_{};       // the bytes some entry holds, or held
    std::array<signed char, 256> uneven_{};
    std::size_t unevenEntries_ = 0;      // entries holding a byte measured uneven
};

} // namespace

// The entries of one or more lists: their texts as the program gives them,
// converted for Qt only when Qt asks for one (the field, the dropped rows).
// The list that made it owns it; when that list goes, another list showing
// it takes it over. Kept in blocks (a deque), an entry added or removed at
// either end moves no other, and one removed inside moves those on its
// shorter side only.
class EntryList : public QAbstractListModel {
public:
    EntryList(ComboBox* owner, std::vector<std::string> entries)
        : QAbstractListModel(owner),
          entries_(std::make_move_iterator(entries.begin()),
                   std::make_move_iterator(entries.end())) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount({}) ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return toQt(entries_[static_cast<size_t>(index.row())]);
    }
    std::vector<std::string> entries() const { return {entries_.begin(), entries_.end()}; }

    // Whether every row of a dropped list in `font` has the same height.
    bool rowsAlike(const QFont& font) { return heights_.alike(entries_, font); }

    void addUser(ComboBox* list) { users_.push_back(list); }
    void removeUser(ComboBox* list) {
        users_.erase(std::remove(users_.begin(), users_.end(), list), users_.end());
        if (parent() == list && !users_.empty()) setParent(users_.front());
    }

    void append(const std::string& text) {
        for (ComboBox* list : users_) list->beginEntriesChange();
        const int row = rowCount({});
        beginInsertRows({}, row, row);
        entries_.push_back(text);
        heights_.added(text);
        endInsertRows();
        for (ComboBox* list : users_) list->endEntriesChange(false);
    }
    // One row goes; every list's selection and field are cleared, as when
    // all entries are replaced.
    void remove(int row) {
        for (ComboBox* list : users_) list->beginEntriesChange();
        beginRemoveRows({}, row, row);
        const auto at = entries_.begin() + row;
        heights_.removed(*at);
        entries_.erase(at);
        endRemoveRows();
        for (ComboBox* list : users_) list->endEntriesChange(true);
    }
    void assign(std::vector<std::string> entries) {
        assign(entries.size(), [&](std::size_t i) -> std::string& { return entries[i]; });
    }
    // The entries moved from `entry(0)` ... `entry(count - 1)`.
    template <class Entry>
    void assign(std::size_t count, const Entry& entry) {
        for (ComboBox* list : users_) list->beginEntriesChange();
        beginResetModel();
        entries_.clear();
        for (std::size_t i = 0; i < count; ++i) entries_.push_back(std::move(entry(i)));
        heights_.replaced();
        endResetModel();
        for (ComboBox* list : users_) list->endEntriesChange(true);
    }

private:
    std::deque<std::string> entries_;
    std::vector<ComboBox*> users_;  // every list showing these entries
    RowHeights heights_;
};

int ComboBox::fieldHeight(const FontSpec& font) {
    return metricsOf(font).height() + 8;
}

ComboBox::ComboBox(Window& window, const ComboSpec& spec)
    : Field(window, spec.name, "COMBOBOX", spec.font), onChange_(spec.onChange) {
    // A list to share the entries of (addComboBox checked it is one).
    entries_ = spec.entriesOf.empty()
                   ? new EntryList(this, spec.items)
                   : static_cast<ComboBox&>(window.control(spec.entriesOf, "addComboBox")).entries_;
    entries_->addUser(this);
    background_ = spec.background;
    if (spec.editable) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);  // Enter adds nothing
        setCompleter(nullptr);                 // the field completes nothing by itself
        // Qt picks the entry that matches the field's text when the field is
        // left or Enter is pressed in it; a typed name selects nothing here.
        disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
        disconnect(lineEdit(), SIGNAL(returnPressed()), this, nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { userTyped(); });
    }
    {
        Quiet q(quiet_);
        setModel(entries_);
        const int start = spec.value >= 1 && spec.value <= count() ? spec.value - 1 : -1;
        setCurrentIndex(start);
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!quiet_) userChanged();
    });
    applyColours();
    setListHeight(spec.listHeight);
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, fieldHeight(fontSpec())));
}

ComboBox::~ComboBox() { entries_->removeUser(this); }

const PropertyTable<Control>* ComboBox::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Value", [](Control& c) { return Value(asCombo(c).entryNumber()); },
         [](Control& c, const Value& v) { asCombo(c).setEntryNumber(intValue(v, "Value")); }},
        {"DisplayValue", [](Control& c) { return Value(asCombo(c).text()); }, nullptr},
        {"ItemCount", [](Control& c) { return Value(asCombo(c).count()); }, nullptr},
        {"ListHeight", [](Control& c) { return Value(asCombo(c).listHeight()); },
         [](Control& c, const Value& v) { asCombo(c).setListHeight(intValue(v, "ListHeight")); }},
    };
    return &table;
}

std::string ComboBox::text() const {
    if (isEditable()) return fromQt(lineEdit()->text());
    return currentIndex() >= 0 ? fromQt(itemText(currentIndex())) : std::string();
}

void ComboBox::setText(std::string text) {
    if (!isEditable()) return;
    Quiet q(quiet_);
    setCurrentIndex(-1);
    lineEdit()->setText(toQt(text));
}

void ComboBox::setTooltip(std::string text) {
    Control::setTooltip(text);
    if (isEditable()) lineEdit()->setToolTip(toQt(tooltip()));
}

void ComboBox::setSpokenName(std::string name) {
    Control::setSpokenName(name);
    if (isEditable()) lineEdit()->setAccessibleName(toQt(name));
}

FieldColours ComboBox::colours() const {
    FieldColours c = Field::colours();
    if (background_) c.button = *background_;
    return c;
}

void ComboBox::setListHeight(int pixels) {
    listHeight_ = pixels;
    if (pixels <= 0) {
        setMaxVisibleItems(10);
        return;
    }
    const int entryHeight = metricsOf(fontSpec()).height() + 2;
    setMaxVisibleItems(std::max(1, pixels / entryHeight));
}

void ComboBox::quietSelect(int index, bool keepText) {
    Quiet q(quiet_);
    const bool keep = keepText && isEditable();
    const QString field = keep ? lineEdit()->text() : QString();
    const int cursor = keep ? lineEdit()->cursorPosition() : 0;
    if (currentIndex() != index) setCurrentIndex(index);
    if (keep && lineEdit()->text() != field) {
        lineEdit()->setText(field);
        lineEdit()->setCursorPosition(cursor);
    }
}

void ComboBox::setEntryNumber(int number) {
    if (number == entryNumber()) return;
    const bool exists = number >= 1 && number <= count();
    quietSelect(exists ? number - 1 : -1, false);
    if (!exists && isEditable()) {
        Quiet q(quiet_);
        lineEdit()->clear();  // no entry selected: the field is emptied too
    }
    userChanged();
}

void ComboBox::appendEntry(const std::string& text) { entries_->append(text); }

void ComboBox::removeEntry(int number) {
    if (number >= 1 && number <= count()) entries_->remove(number - 1);
}

void ComboBox::removeAllEntries() { entries_->assign({}); }

void ComboBox::setEntries(std::vector<std::string> entries) { entries_->assign(std::move(entries)); }

void ComboBox::setEntries(std::size_t count,
                          const std::function<const std::string&(std::size_t)>& entry) {
    // Copied straight into the entries' blocks: no list of them all between.
    entries_->assign(count, [&](std::size_t i) { return std::string(entry(i)); });
}

std::vector<std::string> ComboBox::entries() const { return entries_->entries(); }

// Qt selects the first entry put into an empty list and the first of a new
// set of entries; the toolkit's lists keep their selection and their field
// as they are when entries are appended, and clear both when all are
// replaced.
void ComboBox::beginEntriesChange() {
    wasQuiet_ = quiet_;
    quiet_ = true;
    keptIndex_ = currentIndex();
    keptField_ = isEditable() ? lineEdit()->text() : QString();
}

void ComboBox::endEntriesChange(bool cleared) {
    if (cleared) {
        keptIndex_ = -1;
        keptField_.clear();
    }
    if (currentIndex() != keptIndex_) setCurrentIndex(keptIndex_);
    if (isEditable() && lineEdit()->text() != keptField_) lineEdit()->setText(keptField_);
    quiet_ = wasQuiet_;
}

void ComboBox::userChanged() {
    const Handler h = onChange_;  // the handler may release the list
    run(h, "selection changed");
}

void ComboBox::userTyped() {
    // Typing makes the field's text the list's value: no entry is selected
    // any more, and the selection-changed handler does not run.
    if (currentIndex() != -1) quietSelect(-1, true);
}

// The dropped list's view lays out every row before it shows: measured one
// by one, a million names take seconds. Where all rows are alike (one line
// of the font's own height, whatever the name) the view is told so and
// measures one row for all; the rows stand where they would stand measured
// one by one, pixel for pixel.
void ComboBox::showPopup() {
    if (auto* rows = qobject_cast<QListView*>(view()))
        rows->setUniformItemSizes(entries_->rowsAlike(rows->font()));
    QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// ---- What a screen reader learns -------------------------------------------

namespace {

// A drop-down list as Qt describes it (its dropped list, and the text field
// of a name list, as its children), but named by the name the program gave:
// on Linux Qt names a list by its value, so that the name list would be
// called by whatever name it shows.
class ListAccessible : public ControlAccessible {
public:
    explicit ListAccessible(ComboBox* list) : ControlAccessible(list, QAccessible::ComboBox), list_(list) {}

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

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (list_->view()->isVisible()) list_->hidePopup();
        else list_->showPopup();
    }

protected:
    // Without a name from the program, a list is named by its value.
    QString name() const override { return value(); }
    QString value() const override {
        return list_->isEditable() ? list_->lineEdit()->text() : list_->currentText();
    }
    void addStates(QAccessible::State& s) const override {
        s.expandable = true;
        s.expanded = list_->view()->isVisible();
        s.editable = list_->isEditable();
    }

private:
    ComboBox* list_;
};

} // namespace

QAccessibleInterface* ComboBox::makeAccessible() { return new ListAccessible(this); }

// ---- Operations by name (gui.h) --------------------------------------------

void addComboBox(std::string_view window, const ComboSpec& spec) {
    if (!spec.entriesOf.empty()) controlOfKind<ComboBox>(window, spec.entriesOf, "addComboBox");
    addControlOfKind<ComboBox>(window, spec, "addComboBox");
}

void addComboItem(std::string_view window, std::string_view control, const std::string& text) {
    controlOfKind<ComboBox>(window, control, "addComboItem").appendEntry(text);
}

void removeComboItem(std::string_view window, std::string_view control, int number) {
    controlOfKind<ComboBox>(window, control, "removeComboItem").removeEntry(number);
}

void removeAllComboItems(std::string_view window, std::string_view control) {
    controlOfKind<ComboBox>(window, control, "removeAllComboItems").removeAllEntries();
}

void setComboItems(std::string_view window, std::string_view control,
                   std::vector<std::string> items) {
    controlOfKind<ComboBox>(window, control, "setComboItems").setEntries(std::move(items));
}

void setComboItems(std::string_view window, std::string_view control, std::size_t count,
                   const std::function<const std::string&(std::size_t)>& item) {
    controlOfKind<ComboBox>(window, control, "setComboItems").setEntries(count, item);
}

std::vector<std::string> comboItems(std::string_view window, std::string_view control) {
    return controlOfKind<ComboBox>(window, control, "comboItems").entries();
}

} // namespace platform
