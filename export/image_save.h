#pragma once
// Saving a view window as an image file, and the list of image formats
// that the main window's format list offers.
//
// A save takes what the view's window shows (its key hint left out) into
// memory, writes it in the chosen format into the output folder, once, as
// a bitmap when that format is a bitmap one or when its conversion fails,
// and tells the user the name of the file that now holds the picture. No
// file of another format is written, changed or removed. The output folder
// is made again when it has gone since the start.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "values/date.h"

namespace qvkt {

// The view a save is of, which names the file: "BioM", "BioD" or "Sovm".
enum class SavedView { Month = 0, Day = 1, Compatibility = 2 };

struct ImageSaveInputs {              // what a save reads from the open view and the program
    std::string CNAME1, CNAME2;       // trimmed names of the two rows; empty = not given
    Date BDATE1, BDATE2;              // their birth dates
    std::string PATHBIO;              // output folder with trailing "/"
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

// Alt+S of the view window `window` showing `view`: the window as it shows
// now, with its key-hint label `hintLabel` blank, saved in the chosen
// format. The window on the screen stays as it is.
void FORM2FILE(SavedView view, std::string_view window, std::string_view hintLabel,
               const ImageSaveInputs& in);

// Converts the bitmap file `captureName` into the chosen format and returns
// the name of the file that holds the picture afterwards: the converted
// file, after the bitmap file is deleted; the bitmap file itself when the
// chosen format is a bitmap one or its conversion fails; "" when there is
// no such bitmap file.
std::string SAVEGDI(const std::string& captureName, const ImageSaveInputs& in);

} // namespace qvkt
