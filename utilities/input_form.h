#pragma once
// The data-entry form "WinInPut": a modal window of rows, each a prompt and
// a field whose kind follows the row's value and option (input_form_layout.h
// says which and where), with a save and a cancel button under the rows.
//
// Callbacks are function values, never names looked up at run time. The
// caller's named variables are a name -> value table that the caller hands
// over and its checks read (by capturing the same table).

#include "values/date.h"
#include "values/number.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qvkt {

// A long text value that the caller marks as a memo: an edit box with both
// scroll bars.
struct MemoText {
    std::string text;
    friend bool operator==(const MemoText&, const MemoText&) = default;
};

// A row's value: no value (a heading row), logical, date, number, text or memo.
using InputValue = std::variant<std::monostate, bool, Date, Number, std::string, MemoText>;

// The action of a text field's button: its result, when there is one (an
// empty text included), becomes the field's text; nullopt leaves the field.
using InputButtonAction = std::function<std::optional<std::string>()>;

// A row's option: nothing, a number, a text, a list of texts or a callback.
using InputOption =
    std::variant<std::monostate, Number, std::string, std::vector<std::string>, InputButtonAction>;

// A validation callback: true passes. An empty function is no callback, and
// its row passes.
using InputCheck = std::function<bool()>;

// The caller's named variables. A name the table holds is updated and keeps
// the value; a name it lacks is added for the checks of one press of the
// save button and removed afterwards. Names match exactly.
using InputVariables = std::map<std::string, InputValue>;

using InputErrors = std::vector<std::optional<std::string>>;  // nullopt: no message

// The message box that reports a failed check: the program's MSGMY
// (app/message_box.h), which the caller hands over, as this library sits
// below the program. The form calls it with no button captions and style 1.
// An empty function shows no box.
using InputMessageBox = std::function<int(
    const std::string& title, const std::string& message,
    const std::optional<std::vector<std::string>>& buttons, int style, bool flag)>;

// Shows the form and returns, once it has been released, the list of the
// values entered (one per prompt), or n empty entries after cancel. The
// values read by every save stay in the list also when a check fails.
// `checks` given: `names` names per row the variable that receives its value
// in `variables` (which may then be null only when no check reads them).
// Style 0: caption bar; 1: title label and a 2-px frame; other: title label.
// Empty `captions`: "Сохранить" and "Отмена".
std::vector<InputValue> INPUTREC(const std::string& title, const std::vector<std::string>& prompts,
                                 const std::vector<InputValue>& values,
                                 const std::vector<InputOption>& options,
                                 const std::optional<std::vector<InputCheck>>& checks = std::nullopt,
                                 const std::vector<std::string>& names = {},
                                 const std::optional<InputErrors>& errors = std::nullopt,
                                 int style = 0, const std::vector<std::string>& captions = {},
                                 double scale = 1, InputVariables* variables = nullptr,
                                 const InputMessageBox& messageBox = {});

// The save button: reads every field into `result` (and, with checks, into
// the named variables), runs the checks in row order, reports the first
// failure in `messageBox` and puts the focus on its field, and releases the
// form only when every check passes.
void INPUTRECOK(std::vector<InputValue>& result, const std::optional<std::vector<InputCheck>>& checks,
                const std::vector<std::string>& names, const std::optional<InputErrors>& errors,
                InputVariables* variables = nullptr, const InputMessageBox& messageBox = {});

} // namespace qvkt
