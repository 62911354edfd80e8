#pragma once
// Shell shortcuts as freedesktop launchers: a ".desktop" file of type
// Application that starts a target program. The target becomes the Exec
// key's one argument, quoted and escaped by the desktop-entry rules, so no
// text given here is ever read as further arguments, field codes or shell
// syntax. Texts are Windows-1251, converted to UTF-8 for the file.

#include <string>
#include <string_view>

namespace platform {

struct ShortcutSpec {
    std::string name;              // the launcher's name; empty: the file's base name
    std::string target;            // the program to start
    std::string icon;              // an icon file, or empty
    std::string description;       // its comment (a tooltip), or empty
    std::string workingDirectory;  // the folder it starts in
};

// The Exec value for one program path: in double quotes, with ", `, $ and
// \ escaped by a backslash and % doubled, as a string value (see below).
std::string desktopExecArgument(std::string_view utf8Path);
// A string value of a desktop entry: \ doubled, newline, tab and carriage
// return written as \n, \t and \r, so that the value stays on its line.
std::string desktopStringValue(std::string_view utf8Text);
// The whole launcher text, UTF-8; an empty name becomes the target's.
std::string desktopEntryText(const ShortcutSpec& spec);

// Writes the launcher to the file named (replaced whole, or not at all).
// False when the file cannot be written.
bool writeShortcut(std::string_view file, const ShortcutSpec& spec);

} // namespace platform
