#include "platform/qt/file_replace.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace platform {

bool replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    if (path.isEmpty() || QFileInfo(path).isDir()) return false;
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(true);
    if (!file.open()) return false;
    const bool written = write(file) && file.flush();
    if (!written) return false;
    // The new file gets the rights of a file made the ordinary way.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(path);
    file.close();
    if (std::rename(from.constData(), to.constData()) != 0) return false;  // autoRemove cleans up
    file.setAutoRemove(false);
    return true;
}

} // namespace platform
