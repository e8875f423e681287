#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace inspection {

// The record files a program keeps in its directory, with their field counts.
struct ProgramFiles {
    QString program;  // the executable's name, which also names its folder in the user's home
    std::vector<std::pair<QString, int>> record_files;
};

// The folder in the user's home that holds one folder per program.
QString user_folder_name();

// The user's home folder, in which the per-user folders lie: $HOME, on Windows the user's
// profile folder (%USERPROFILE%).
QString user_home();

// The user's own folder of a program, where --per-user works: <home>/青岚年检/<program>.
QString per_user_folder(const QString& program, const QString& home);

// Where a program works, chosen once at start from its command line:
//   --dir DIR   the existing, writable folder DIR;
//   --per-user  the folder <home>/青岚年检/<program>, made when missing;
//   neither     the directory of the executable, as it is (nothing is made there).
// With --dir or --per-user, what is missing of the layout is made; nothing there is replaced.
struct ProgramHome {
    QString dir;
    bool lay_out = false;
    QString error;  // in Chinese, for the user; empty when dir can be used
};
ProgramHome choose_program_home(const QStringList& arguments, const QString& program,
                                const QString& executable_dir, const QString& home);

// Makes what is missing of a program directory: 数据, 历年数据 and the empty record files (with
// the directory's record_password). Existing files and folders are kept as they are, so a
// directory left half laid out by an interrupted start is completed. An error message in
// Chinese, or empty when the layout is complete.
QString lay_out_program_dir(const QString& dir, const ProgramFiles& files);

}  // namespace inspection
