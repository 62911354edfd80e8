#pragma once
// A text field that takes only what the program's Windows-1251 text can
// hold. The program keeps its text in that code page, where a character it
// lacks would become "?": a name typed or pasted with such letters would be
// kept otherwise than shown. Such a field refuses the edit instead, and
// says which letters it refused.

#include <string>
#include <string_view>

namespace platform {

// Keeps the text field of a control (an editable list's, or a text field's)
// to Windows-1251: an edit (a key, a paste, a drop, an input method) that
// would put a character outside it into the field is refused whole, and a
// hint under the field, drawn as a tooltip, shows `hint` (Windows-1251)
// followed by the refused characters, each in « »; it stays until the field
// takes an edit, loses the focus or its window moves or goes, or for 10 s.
// Letters written in a decomposed form that the code page holds composed
// (и and a combining breve for й) are taken composed. An undefined name is
// the kit's run-time error.
void keepToCodePage(std::string_view window, std::string_view control, std::string hint);

} // namespace platform
