#include "export/image_save.h"

#include "export/image_encoders.h"
#include "platform/base/cp1251.h"
#include "platform/draw/bitmap.h"
#include "platform/gui/gui.h"
#include "platform/os/data_folder.h"
#include "platform/qt/qtext.h"
#include "values/text.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace qvkt {
namespace {

constexpr int kQuality = 50;

const char* prefixOf(SavedView view) {
    switch (view) {
    case SavedView::Day: return "BioD";
    case SavedView::Compatibility: return "Sovm";
    default: return "BioM";
    }
}

std::string bitmapNameIn(const std::string& folder, SavedView view, const ImageSaveInputs& in) {
    return folder + prefixOf(view) + datePart(in.CNAME1, in.BDATE1) +
           datePart(in.CNAME2, in.BDATE2) + ".bmp";
}

// The entry of both format lists that a save converts into; none when no
// format is chosen, one outside the lists is, or the chosen format word
// holds "bmp": the picture is then kept as a bitmap.
std::optional<std::size_t> conversion(const ImageSaveInputs& in) {
    const std::size_t index = static_cast<std::size_t>(in.mimeIndex);
    if (in.mimeIndex < 1 || index > in.AMIMEITEM.size() || index > in.AMIMETYPE.size())
        return std::nullopt;
    if (in.AMIMEITEM[index - 1].find("bmp") != std::string::npos) return std::nullopt;
    return index - 1;
}

// The bitmap's name with its last three letters replaced by the format word.
std::string convertedName(const std::string& bitmapName, const std::string& word) {
    return bitmapName.substr(0, bitmapName.size() < 3 ? 0 : bitmapName.size() - 3) + trim(word);
}

// Writes the picture in the chosen format, else as the bitmap file
// `bitmapName`; the name of the file written, "" when none was.
std::string savePicture(const platform::Bitmap& picture, const std::string& bitmapName,
                        const ImageSaveInputs& in) {
    if (const std::optional<std::size_t> k = conversion(in)) {
        const std::string target = convertedName(bitmapName, in.AMIMEITEM[*k]);
        const int handle = addBitmap(picture);
        const bool converted = GPLUSSAVEHBITMAPTOFILE(handle, target, picture.width(),
                                                      picture.height(), in.AMIMETYPE[*k], kQuality);
        DELETEOBJECT(handle);
        if (converted) return target;
        // The bridge has told why; the picture is kept as a bitmap.
    }
    return platform::writeBmpFile(picture, bitmapName) ? bitmapName : std::string();
}

void tell(const ImageSaveInputs& in, const std::string& message) {
    if (in.tell) in.tell(message);
}

} // namespace

std::vector<std::string> INITGDIPLUS() {
    if (!GPLUSINIT()) return {"image/bmp"};
    const int n = GPLUSGETENCODERSNUM();
    std::vector<std::string> types = GPLUSGETENCODERS();
    types.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return types;
}

std::string datePart(const std::string& name, const Date& birth) {
    if (name.empty()) return "";
    return "_" + replaceAll(dateText(birth), ".", "");
}

std::string captureFileName(SavedView view, const ImageSaveInputs& in) {
    return bitmapNameIn(in.PATHBIO, view, in);
}

void FORM2FILE(SavedView view, std::string_view window, std::string_view hintLabel,
               const ImageSaveInputs& in) {
    // The folder as the start makes it: one that has gone since is made again.
    const std::string bitmapName = bitmapNameIn(platform::outputFolderFor(in.PATHBIO), view, in);
    const platform::Bitmap picture = platform::captureWindow(window, hintLabel);
    const std::string saved =
        picture.isNull() ? std::string() : savePicture(picture, bitmapName, in);
    if (saved.empty()) {
        tell(in, platform::cp1251("Не удалось сохранить файл") + "\r\n" + bitmapName);
        return;
    }
    tell(in, platform::cp1251("Сохранено в файле") + "\r\n" + saved);
}

std::string SAVEGDI(const std::string& captureName, const ImageSaveInputs& in) {
    const std::string native = platform::fileSystemPath(captureName);
    std::error_code ec;
    if (!std::filesystem::exists(native, ec)) return "";
    const std::optional<std::size_t> k = conversion(in);
    if (!k) return captureName;

    const int picture = LOADBITMAP(captureName);
    const BitmapSize size = bitmapSize(picture);
    const std::string target = convertedName(captureName, in.AMIMEITEM[*k]);
    const bool converted = GPLUSSAVEHBITMAPTOFILE(picture, target, size.width, size.height,
                                                  in.AMIMETYPE[*k], kQuality);
    DELETEOBJECT(picture);
    // A failed conversion keeps the capture: the picture is saved as a bitmap.
    if (!converted) return captureName;
    std::remove(native.c_str());
    return target;
}

} // namespace qvkt
