#pragma once
// The platform's standard message boxes: an icon, a title, a text and one
// OK button, on top of every window. The program uses them where no window
// of its own can be shown: the start-up notices and the run-time error box.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class BoxIcon { Stop, Information };

// Shows the box and returns when the user closes it. Texts are
// Windows-1251. `systemModal` keeps the box above every other window.
void standardBox(BoxIcon icon, std::string_view text, std::string_view title,
                 bool systemModal = false);

// Replaces the box by a function (tests: no box is shown); an empty
// function restores the real box.
using BoxHook = std::function<void(BoxIcon, const std::string& text, const std::string& title)>;
void setStandardBoxHook(BoxHook hook);

} // namespace platform
