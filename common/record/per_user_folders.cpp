/*
 * Looks up each given program's folder under home without creating anything; a folder counts as in
 * use only when its base record file exists as a regular file, so an empty folder is merely
 * searched.
 */
#include "common/record/per_user_folders.h"

#include <QFileInfo>

#include "common/files/program_dir.h"
#include "common/record/program_home.h"
#include "common/record/program_layout.h"

namespace inspection {

PerUserFolders find_per_user_folders(const QStringList& programs, const QString& home) {
    PerUserFolders folders;
    for (const QString& program : programs) {
        const QString folder = per_user_folder(program, home);
        folders.searched.append(folder);
        if (QFileInfo(path_in(folder, base_record_file_name.toString())).isFile()) {
            folders.in_use.append(folder);
        }
    }
    return folders;
}

}  // namespace inspection
