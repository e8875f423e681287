#pragma once

#include <QString>

#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// "汇总数据文件无法打开：<path>：<why>", for a summary that did not open.
QString summary_unopened_text(const QString& path, OpenError error);
// "汇总数据文件无法读取：<path>：<why>", for a summary that opened but whose records could not all
// be read.
QString summary_unread_text(const QString& path);

}  // namespace inspection::bureau
