/*
 * Sets the default locale before trying Qt's translation, so later default-constructed locales are
 * Chinese whichever way the load ends.
 */
#include "common/ui/chinese_locale.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace inspection::ui {

bool use_chinese_locale(QCoreApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Installing does not transfer ownership; as a child of app the translator lives as long as it
    // is needed.
    auto* translator = new QTranslator(&app);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace inspection::ui
