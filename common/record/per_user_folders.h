#pragma once

#include <QString>
#include <QStringList>

namespace inspection {

// The user's own folders of programs, as --per-user makes them (see per_user_folder), looked
// for by a tool whose command line names no folder.
struct PerUserFolders {
    QStringList searched;  // every program's folder, in the order the programs were given
    QStringList in_use;    // those of them that hold a 基础库.edb, in the same order
};
PerUserFolders find_per_user_folders(const QStringList& programs, const QString& home);

}  // namespace inspection
