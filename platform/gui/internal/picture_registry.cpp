// The built-in pictures the program fills at start-up, and loadPicture:
// a built-in picture of that name, else an image file of that path.

#include "platform/draw/draw_item.h"
#include "platform/gui/gui.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/qt/qtext.h"

#include <map>

namespace platform {
namespace {

std::map<std::string, QImage>& pictures() {
    static std::map<std::string, QImage> table;
    return table;
}

} // namespace

void registerPicture(std::string_view name, const QImage& image) {
    pictures()[foldName(name)] = image;
}

QImage loadPicture(const std::string& name) {
    if (name.empty()) return QImage();
    const auto it = pictures().find(foldName(name));
    if (it != pictures().end()) return it->second;
    return QImage(toQt(name));  // null when no such file or no readable image
}

} // namespace platform
