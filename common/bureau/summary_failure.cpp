#include "common/bureau/summary_failure.h"

namespace inspection::bureau {

QString summary_unopened_text(const QString& path, OpenError error) {
    return QStringLiteral("汇总数据文件无法打开：%1：%2").arg(path, describe(error));
}

QString summary_unread_text(const QString& path) {
    return QStringLiteral("汇总数据文件无法读取：%1：%2")
        .arg(path, describe(OpenError::unreadable));
}

}  // namespace inspection::bureau
