#pragma once

#include <QString>

// Texts all three programs show alike.
namespace inspection::ui {

// The open-file dialog's filter for record files.
inline QString record_file_filter() { return QStringLiteral("数据库文件（*.edb)|*.edb"); }

// A year without archive.
inline QString no_data_found_text() { return QStringLiteral("对不起，没有找到你需要的数据！"); }

}  // namespace inspection::ui
