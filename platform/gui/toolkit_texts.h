#pragma once
// The toolkit's own texts (a text field's context menu, the buttons of
// standard dialogs) in Russian, as every other text of the program.

namespace platform {

// Loads and installs Qt's Russian translation for the running application;
// false when the translation is not installed on the machine (the toolkit
// then speaks English). Call once, after the application is made.
bool installRussianToolkitTexts();

} // namespace platform
