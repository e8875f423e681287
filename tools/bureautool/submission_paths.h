#pragma once

#include <QString>
#include <QStringList>

namespace inspection::bureautool {

// The files an intake takes, or why it takes none.
struct SubmissionPaths {
    QStringList files;
    QString error;  // empty when every path gave files
};

// Each path a file, taken whatever its name, or a folder, giving every *.edb (any case) below
// it, through its subfolders but not through links to folders, which could lead in circles.
// Hidden files and folders are left out. The files come sorted by path, so that an intake never
// depends on the order the file system lists them in, and each file once however often it was
// named. A path that does not exist or a folder without an .edb file is an error, found before
// anything is imported.
SubmissionPaths find_submission_files(const QStringList& paths);

}  // namespace inspection::bureautool
