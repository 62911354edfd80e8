#pragma once
// A drop-down list: the name list (an editable text field over the list) or
// the plain drop-down list. Its value is the entry number, 1 for the first
// entry and 0 when none is selected; its display text is the field's text (a
// typed text, or the name of the entry picked), of a plain list the selected
// entry's name or empty.
//
// When the selection-changed handler runs:
// - the user picks another entry: with the mouse in the dropped list, with
//   the arrow keys or the wheel in the closed list, by typing the start of a
//   name in a plain list;
// - the entry number is set to another value than it has, also to one no
//   entry has (the number then becomes 0, the field empty, and the handler
//   still runs); setting it to the value it has does nothing.
// It does not run when entries are appended (the selection and the field
// stay as they are), when one or all entries are removed (the selection and
// the field are cleared), or when the user types in the field, which clears
// the selection and keeps the text.
//
// Enter does nothing in a list: it neither picks nor adds an entry, and the
// field completes nothing by itself. The field height follows from the
// font: its line height + 8 pixels.
//
// The entries live in an EntryList, a Qt model holding their Windows-1251
// texts, which several lists of a window may share (ComboSpec::entriesOf):
// a change of the entries reaches every list that shows them, each keeping
// its own selection and field as described above.

#include "platform/gui/field.h"

#include <QComboBox>
#include <functional>

namespace platform {

class EntryList;

class ComboBox : public Field<QComboBox> {
public:
    ComboBox(Window& window, const ComboSpec& spec);
    ~ComboBox() override;

    std::string text() const override;
    // The name list's field takes the text and the selection is cleared, as
    // when the user types it; a plain list has no text of its own.
    void setText(std::string text) override;
    void setTooltip(std::string text) override;
    void setSpokenName(std::string name) override;

    int entryNumber() const { return currentIndex() + 1; }
    void setEntryNumber(int number);
    void appendEntry(const std::string& text);
    // Entry `number` (1 for the first) goes; none when no entry has it.
    void removeEntry(int number);
    void removeAllEntries();
    void setEntries(std::vector<std::string> entries);
    void setEntries(std::size_t count, const std::function<const std::string&(std::size_t)>& entry);
    std::vector<std::string> entries() const;
    int listHeight() const { return listHeight_; }
    void setListHeight(int pixels);

    const PropertyTable<Control>* kindProperties() const override;
    QAccessibleInterface* makeAccessible() override;

    // The field's height for a font.
    static int fieldHeight(const FontSpec& font);

    void showPopup() override;

protected:
    // The drop-down button takes the field's background too.
    FieldColours colours() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class EntryList;

    void userChanged();
    void userTyped();
    // Puts Qt's selection at `index` without any handler, keeping the field's
    // text when `keepText`.
    void quietSelect(int index, bool keepText);
    // Around a change of the entries: Qt's own reselection is quiet, and the
    // list then has its selection and field back, or both cleared.
    void beginEntriesChange();
    void endEntriesChange(bool cleared);

    EntryList* entries_;  // this list's own, or the one it shares
    int listHeight_ = 0;
    bool quiet_ = false;  // set while the toolkit itself changes the selection
    bool wasQuiet_ = false;
    int keptIndex_ = -1;  // the selection and field kept over a change of the entries
    QString keptField_;
    Handler onChange_;
};

} // namespace platform
