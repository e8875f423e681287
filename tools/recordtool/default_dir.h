#pragma once

#include <QString>
#include <optional>

namespace inspection::recordtool {

// The program directory rekey-dir works on when the command line names none. An installed tool
// takes the one of the user's own folders of kgfill, kgsummary and pssummary that holds a
// 基础库.edb, and says so on standard error; run from a build tree it takes none, as DIR was
// always needed there. Without a directory, refusal is the usage error to tell: the folders
// looked at and that DIR must be given.
struct DefaultDir {
    std::optional<QString> dir;
    QString refusal;
};
DefaultDir default_rekey_dir();

}  // namespace inspection::recordtool
