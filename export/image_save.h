#pragma once
// Saving a chart window as an image file, and the list of image formats
// that the main window's format list offers.
//
// A save captures the client area of "FormBio" into an uncompressed bitmap
// in the output folder (with the key hint blanked), converts it through the
// image encoder service when the chosen format is not a bitmap one, and
// tells the user the name of the file that now holds the picture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "values/date.h"

namespace qvkt {

// The window a save captures and its key-hint label, blanked for the
// capture: the day and month view and the compatibility view define them
// under these names (views/view_names.h).
inline constexpr std::string_view kFormBio = "FormBio";
inline constexpr std::string_view kFormBioHint = "lblHint";

// The view a save is of, which names the file: "BioM", "BioD" or "Sovm".
enum class SavedView { Month = 0, Day = 1, Compatibility = 2 };

struct ImageSaveInputs {              // what a save reads from the open view and the program
    std::string CNAME1, CNAME2;       // trimmed names of the two rows; empty = not given
    Date BDATE1, BDATE2;              // their birth dates
    std::string PATHBIO;              // output folder with trailing "/"
    std::string CHINT;                // key hint, restored after the capture
    std::string CNAMEAPP;             // title of the notice box
    std::vector<std::string> AMIMETYPE, AMIMEITEM;
    int mimeIndex = 1;                // cboMime's value, 1-based
    std::function<void(const std::string&)> tell;  // the program's one-button message box (MSGMY)
};

// Start-up: the MIME types of the encoders; {"image/bmp"} when the encoder
// service cannot be started.
std::vector<std::string> INITGDIPLUS();

// "_" + ddmmyyyy of the birth date, or "" when the name is empty.
std::string datePart(const std::string& name, const Date& birth);

// PATHBIO + "BioM" / "BioD" / "Sovm" (of the month, day, compatibility
// view) + the two date parts + ".bmp".
std::string captureFileName(SavedView view, const ImageSaveInputs& in);

// Alt+S of "FormBio" showing `view`.
void FORM2FILE(SavedView view, const ImageSaveInputs& in);

// Converts the captured bitmap into the chosen format and returns the name
// of the file that holds the picture afterwards; "" when no file does.
std::string SAVEGDI(const std::string& captureName, const ImageSaveInputs& in);

} // namespace qvkt
