#pragma once
// Creating or replacing a file so that it is never seen half-written: the
// bytes go into a new file beside it, which then takes the old one's place
// in one rename. A failure leaves the old file as it was and removes the
// new one. The data is not forced to the disk: the program's files are
// made again at the next save.
#include <QIODevice>
#include <QString>
#include <functional>

namespace platform {

// `write` fills the device and returns false when it could not. True when
// the file now holds what it wrote.
bool replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write);

} // namespace platform
