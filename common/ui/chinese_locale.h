#pragma once

#include <QCoreApplication>

namespace inspection::ui {

// Makes the application speak Chinese (China): the default locale, so that the date picker and
// its calendar name months and days in Chinese, and Qt's own translation, so that the standard
// buttons read 确定, 取消, 是, 否 and the file dialog is Chinese. False when the translation is not
// installed; the locale is set all the same.
bool use_chinese_locale(QCoreApplication& app);

}  // namespace inspection::ui
