#include "export/image_save.h"

#include "export/image_encoders.h"
#include "platform/base/cp1251.h"
#include "platform/draw/capture.h"
#include "platform/gui/gui.h"
#include "platform/qt/qtext.h"
#include "values/text.h"

#include <QFile>
#include <QWidget>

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

// The hint label of "FormBio" holds `text` while it lives; the key hint
// comes back on every way out of the capture.
class BlankedHint {
public:
    explicit BlankedHint(std::string restore) : restore_(std::move(restore)) { set(""); }
    ~BlankedHint() { set(restore_); }
    BlankedHint(const BlankedHint&) = delete;
    BlankedHint& operator=(const BlankedHint&) = delete;

private:
    static void set(const std::string& text) {
        if (platform::controlExists(kFormBio, kFormBioHint))
            platform::setProperty(kFormBio, kFormBioHint, "Text", text);
    }
    std::string restore_;
};

// The client area as it shows now, into the bitmap file layout of the
// window capture. The file replaces an old one in one rename and is not
// forced to the disk: a conversion deletes it a moment later, and a
// bitmap save is made again at the next Alt+S.
bool captureToBmp(QWidget& window, const std::string& path) {
    const QImage image = platform::grabClientArea(window);
    const bool written = platform::writeBmp(image, platform::toQt(path));
    rememberBitmapFile(written ? path : std::string(), image);
    return written;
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
    return in.PATHBIO + prefixOf(view) + datePart(in.CNAME1, in.BDATE1) +
           datePart(in.CNAME2, in.BDATE2) + ".bmp";
}

void FORM2FILE(SavedView view, const ImageSaveInputs& in) {
    const std::string capture = captureFileName(view, in);
    bool written = false;
    {
        BlankedHint hint(in.CHINT);
        QWidget* window = platform::windowWidget(kFormBio);
        written = window && captureToBmp(*window, capture);
    }
    const std::string saved = written ? SAVEGDI(capture, in) : std::string();
    if (saved.empty()) {
        tell(in, platform::cp1251("Не удалось сохранить файл") + "\r\n" + capture);
        return;
    }
    tell(in, platform::cp1251("Сохранено в файле") + "\r\n" + saved);
}

std::string SAVEGDI(const std::string& captureName, const ImageSaveInputs& in) {
    if (!QFile::exists(platform::toQt(captureName))) return "";
    const std::size_t index = static_cast<std::size_t>(in.mimeIndex);
    // No format chosen, or one outside the lists: the capture stays a bitmap.
    if (in.mimeIndex < 1 || index > in.AMIMEITEM.size() || index > in.AMIMETYPE.size())
        return captureName;
    const std::string& word = in.AMIMEITEM[index - 1];
    if (word.find("bmp") != std::string::npos) return captureName;

    // The bitmap and its size, read from the file in one pass.
    const int picture = LOADBITMAP(captureName);
    const QSize size = bitmapSize(picture);
    const std::string target =
        captureName.substr(0, captureName.size() < 3 ? 0 : captureName.size() - 3) + trim(word);
    const bool converted = GPLUSSAVEHBITMAPTOFILE(picture, target, size.width(), size.height(),
                                                  in.AMIMETYPE[index - 1], kQuality);
    DELETEOBJECT(picture);
    // A failed conversion keeps the capture: the picture is saved as a bitmap.
    if (!converted) return captureName;
    QFile::remove(platform::toQt(captureName));
    return target;
}

} // namespace qvkt
