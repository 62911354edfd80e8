/*
 * Installs Qt's Russian qtbase translation from Qt's translations directory; the static pointer
 * marks success so later calls return true at once, while a failed load deletes the translator and
 * a later call tries again.
 */
#include "platform/gui/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installRussianToolkitTexts() {
    // Lives as long as the application that uses it.
    static QTranslator* texts = nullptr;
    if (texts) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    // The translator is parented to the application, which deletes it; the static keeps only the
    // pointer.
    QCoreApplication::installTranslator(t);
    texts = t;
    return true;
}

} // namespace platform
