/*
 * Turns the outcome of a file or path the intake did not take into the Chinese sentence shown for
 * it. refusal_reason starts from the intake's refusal and looks at the file itself only when it
 * did not open as a record file. The path reasons start from a system error number, and
 * unreadable_reason and link_reason hand each other the numbers they have no words for.
 */
#include "common/intake/intake_refusals.h"

#include <cerrno>

#include "common/record/program_layout.h"
#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/foreign_file.h"

namespace inspection::intake {
namespace {

// Texts that begin with Latin letters bring their own leading space, as " PDF 文件" does; one that
// begins with Chinese has none.
QString not_a_record_file(const QString& what) {
    return QStringLiteral("这是%1，不是本系统的数据文件（可能被改了名）。").arg(what);
}

QString foreign_file_reason(ForeignFile kind) {
    switch (kind) {
        case ForeignFile::empty:
            return QStringLiteral("文件是空的（0 字节），不是数据文件。");
        case ForeignFile::plain_database:
            return QStringLiteral("这是没有加密的 SQLite 数据库，不是本系统的数据文件。");
        case ForeignFile::pdf:
            return not_a_record_file(QStringLiteral(" PDF 文件"));
        case ForeignFile::zip:
            return not_a_record_file(QStringLiteral(" ZIP 压缩文件（或新版 Word、Excel 文档）"));
        case ForeignFile::rar:
            return not_a_record_file(QStringLiteral(" RAR 压缩文件"));
        case ForeignFile::seven_zip:
            return not_a_record_file(QStringLiteral(" 7z 压缩文件"));
        case ForeignFile::office:
            return not_a_record_file(QStringLiteral("旧版 Word 或 Excel 文档"));
        case ForeignFile::wrong_size:
            return QStringLiteral(
                       "不是本系统的数据文件：数据文件的大小总是 %1 字节的整数倍，"
                       "这个文件不是（可能是改了名的其他文件，或没有拷贝完整）。")
                .arg(record_page_size);
        // Nothing marks the file as foreign, so it falls through to the general text below.
        case ForeignFile::maybe_record_file:
            break;
    }
    return describe(OpenError::not_record_file);
}

}  // namespace

QString refusal_reason(const bureau::BureauProgram& program, bureau::FileRefusal refusal,
                       OpenError error, const QString& path) {
    switch (refusal) {
        case bureau::FileRefusal::not_opened:
            // Other open errors already say what happened, so the file's kind is looked up for
            // not_record_file alone.
            return error == OpenError::not_record_file
                       ? foreign_file_reason(foreign_file_kind(path))
                       : describe(error);
        case bureau::FileRefusal::not_this_year:
            return program.texts.not_this_years_file;
        case bureau::FileRefusal::summary_file:
            return QStringLiteral("这是本程序目录自己的汇总数据文件 %1，不是上报数据。")
                .arg(base_record_file_name);
        case bureau::FileRefusal::statistics_file:
            return QStringLiteral("这是本程序目录自己的统计数据文件 %1，不是上报数据。")
                .arg(statistics_file_name);
        case bureau::FileRefusal::no_records:
            return QStringLiteral("数据文件中没有记录。");
    }
    // Reached only by a value outside the enumeration; without a default the compiler can warn of
    // a refusal that has no case.
    return {};
}

QString unreadable_reason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return QStringLiteral("无法读取：权限不足");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("无法读取：读取之前已被移走或删除");
        case EIO:
            return QStringLiteral("无法读取：读写出错（磁盘或 U 盘可能已损坏）");
        // link_reason has its own case for ELOOP, so the two functions cannot call each other
        // endlessly: EACCES on a link goes from there to here and is answered here.
        case ELOOP:
            return link_reason(error);
        default:
            return QStringLiteral("无法读取（系统错误码 %1）").arg(error);
    }
}

QString link_reason(int error) {
    switch (error) {
        // On a link these mean a missing target, where unreadable_reason would say that the path
        // itself was moved or deleted.
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("链接已断开：它指向的文件或文件夹不存在");
        case ELOOP:
            return QStringLiteral("链接循环：链接一层层指下去又回到了自己，找不到文件");
        default:
            return unreadable_reason(error);
    }
}

QString circular_link_reason() {
    return QStringLiteral("链接循环：它指向包含它自己的文件夹，没有再进入");
}

QString not_a_file_reason() { return QStringLiteral("不是普通的文件或文件夹"); }

QString program_folder_reason(QStringView folder, bool inside) {
    QString what;
    if (folder == archive_dir_name) {
        what = QStringLiteral("历年的存档");
    } else if (folder == backup_dir_name) {
        what = QStringLiteral("汇总数据的备份");
    } else {
        // Any folder name other than the two above gets this text, so a further folder of the
        // program needs its own branch.
        what = QStringLiteral("导出的数据和报表");
    }
    // Both values go into one arg call, which fills %1 and %2 in a single pass, so a percent sign
    // in a value is not taken for a place to fill.
    return inside ? QStringLiteral("这是本程序目录的 %1 文件夹（%2）中的文件，不是上报数据。")
                        .arg(folder, what)
                  : QStringLiteral(
                        "这是本程序目录的 %1 文件夹（%2），不是上报数据，"
                        "其中的文件都没有读取。")
                        .arg(folder, what);
}

}  // namespace inspection::intake
