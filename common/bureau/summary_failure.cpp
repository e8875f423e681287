/*
 * Builds the officer's messages for summary, archive and verdict history files that are missing,
 * do not open or cannot be read, with paths in the platform's notation.
 */
#include "common/bureau/summary_failure.h"

#include <QDir>

namespace inspection::bureau {

QString summary_unopened_text(const QString& path, OpenError error) {
    return QStringLiteral("汇总数据文件无法打开：%1：%2")
        .arg(QDir::toNativeSeparators(path), describe(error));
}

// The reason is fixed, as the caller passes no error of its own here.
QString summary_unread_text(const QString& path) {
    return QStringLiteral("汇总数据文件无法读取：%1：%2")
        .arg(QDir::toNativeSeparators(path), describe(OpenError::unreadable));
}

QString archive_missing_text(const ProgramLayout& layout, int year) {
    // The path goes in last, so a percent sign in it is never taken for a marker. For 2023 the
    // pattern ends in "2023年*.edb".
    return QStringLiteral("历年数据中没有%1年的存档（%2）")
        .arg(year)
        .arg(
            QDir::toNativeSeparators(layout.in_archive_dir(QStringLiteral("%1年*.edb").arg(year))));
}

QString archive_unopened_text(int year, const QString& path, OpenError error) {
    return QStringLiteral("%1年的存档无法打开：%2：%3")
        .arg(year)
        .arg(QDir::toNativeSeparators(path), describe(error));
}

QString archive_unread_text(int year, const QString& path) {
    return QStringLiteral("%1年的存档无法读取：%2：%3")
        .arg(year)
        .arg(QDir::toNativeSeparators(path), describe(OpenError::unreadable));
}

QString verdict_history_unread_text(const QString& path, OpenError error) {
    return QStringLiteral("年检记录无法读取：%1：%2")
        .arg(QDir::toNativeSeparators(path), describe(error));
}

}  // namespace inspection::bureau
