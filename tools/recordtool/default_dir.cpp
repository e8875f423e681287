/*
 * Chooses the directory for rekey-dir out of the folders of three programs under the user's home.
 * Exactly one folder in use gives a directory, which is told at once; none or several give a
 * refusal that lists them, left to the caller to tell.
 */
#include "tools/recordtool/default_dir.h"

#include <QDir>

#include "common/files/build_tree.h"
#include "common/files/program_dir.h"
#include "common/record/per_user_folders.h"
#include "common/record/program_home.h"
#include "common/record/program_layout.h"
#include "tools/recordtool/console.h"

namespace inspection::recordtool {
namespace {

// Joins folders as in a sentence: a, b and c with the joint " or " become "a, b or c", and a
// single one stands alone. The list must not be empty, as takeLast needs an entry.
QString listed(const QStringList& folders, const QString& last_joint) {
    QStringList names;
    for (const QString& folder : folders) names.append(QDir::toNativeSeparators(folder));
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + last_joint + last;
}

}  // namespace

DefaultDir default_rekey_dir() {
    if (in_build_tree(program_dir()))
        return {.dir = {}, .refusal = QStringLiteral("one DIR is needed")};
    const PerUserFolders folders = find_per_user_folders(
        {QStringLiteral("kgfill"), QStringLiteral("kgsummary"), QStringLiteral("pssummary")},
        user_home());
    const QString base = base_record_file_name.toString();
    if (folders.in_use.size() == 1) {
        // In the system's own form, as a user types DIR, for the messages that name it.
        const QString dir = QDir::toNativeSeparators(folders.in_use.front());
        tell(dir, QStringLiteral("no DIR given: the only program folder of yours that holds %1")
                      .arg(base));
        return {.dir = dir, .refusal = {}};
    }
    if (folders.in_use.isEmpty()) {
        return {.dir = {},
                .refusal = QStringLiteral("rekey-dir needs DIR: none of %1 holds %2")
                               .arg(listed(folders.searched, QStringLiteral(" or ")), base)};
    }
    // Two or more folders are left here, and taking one of them would be a guess at whose password
    // to change.
    return {
        .dir = {},
        .refusal = QStringLiteral("rekey-dir needs DIR: %1 each hold %2; give the one to change")
                       .arg(listed(folders.in_use, QStringLiteral(" and ")), base)};
}

}  // namespace inspection::recordtool
