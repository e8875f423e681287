#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/record/program_layout.h"

namespace inspection::intake {

// A path met on the way to the files that gave no file to read, and why.
struct PathRefusal {
    QString path;
    QString reason;
};

// The files an intake takes and the paths it refuses on the way, or why it takes nothing.
struct SubmissionPaths {
    QStringList files;
    std::vector<PathRefusal> refused;
    QString error;  // empty when every path gave files or refusals
};

// Each path a file, taken whatever its name, or a folder, giving every *.edb (any case) below
// it, through its subfolders and links to folders. Hidden files and folders, and files of other
// names, are left out. Paths are the file system's bytes (see native_path.h), so a name that is
// not UTF-8 is found and taken. Nothing that might hold a submission is passed over in silence:
// a folder or .edb file that cannot be read, a link that leads nowhere or round in circles (any
// name), something that is not a file, and the program directory's own folders 历年数据, 备份
// and 数据 with everything in them, are refused with their reason. The files come sorted by path,
// so that an intake never depends on the order the file system lists them in, and each file once
// however often it was met; the refusals likewise. A path given that does not exist, or a folder
// with neither a file nor a refusal below it, is an error, found before anything is imported.
SubmissionPaths find_submission_files(const QStringList& paths, const ProgramLayout& layout);

}  // namespace inspection::intake
