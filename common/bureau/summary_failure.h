#pragma once

#include <QString>

#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// "汇总数据文件无法打开：<path>：<why>", for a summary that did not open.
QString summary_unopened_text(const QString& path, OpenError error);
// "汇总数据文件无法读取：<path>：<why>", for a summary that opened but whose records could not all
// be read.
QString summary_unread_text(const QString& path);

// The same of a year's archive in 历年数据: that there is none ("历年数据中没有<year>年的存档
// (<pattern>)"), that it did not open, that its records could not all be read.
QString archive_missing_text(const ProgramLayout& layout, int year);
QString archive_unopened_text(int year, const QString& path, OpenError error);
QString archive_unread_text(int year, const QString& path);

// "年检记录无法读取：<path>：<why>", for a verdict history that exists but could not be read.
QString verdict_history_unread_text(const QString& path, OpenError error);

}  // namespace inspection::bureau
