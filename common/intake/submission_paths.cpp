#include "common/intake/submission_paths.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <utility>

#include "common/files/native_path.h"
#include "common/intake/intake_refusals.h"
#include "common/intake/path_lookup.h"

namespace inspection::intake {
namespace {

using Identity = FileIdentity;

// The length test keeps last(4) within the name and turns down a bare ".edb"; "a.EDB" passes.
bool is_submission_name(const QByteArray& name) {
    return name.size() > 4 && name.last(4).toLower() == ".edb";
}

// A cleaned path ends in a slash only at the root, where adding another would give "//a".
QString joined(const QString& folder, const QByteArray& name) {
    const QString entry = path_from_native(name);
    return folder.endsWith(QLatin1Char('/')) ? folder + entry : folder + QLatin1Char('/') + entry;
}

class Walk {
public:
    explicit Walk(const ProgramLayout& layout) {
        for (const QStringView name : {archive_dir_name, backup_dir_name, data_dir_name}) {
            const QByteArray real = resolved_path(QDir(layout.dir()).filePath(name.toString()));
            if (!real.isEmpty()) own_folders_.push_back({name, real});
        }
    }

    // Takes a path given; false when it does not exist.
    bool take_given(const QString& path) {
        ancestors_.clear();
        return visit(path, true);
    }

    // Repeats count here, as they are dropped only in result(): a folder given twice still raises
    // the count the second time and is not taken for an empty one.
    int found() const { return static_cast<int>(files_.size() + refused_.size()); }

    SubmissionPaths result() && {
        SubmissionPaths result;
        std::sort(files_.begin(), files_.end());
        std::set<Identity> taken;
        for (const auto& [path, identity] : files_) {
            // Device and inode identify a file reached through several links. As the list is
            // sorted first, the lowest path stays: of a/x.edb and b/x.edb for one file, a/x.edb.
            if (taken.insert(identity).second) result.files.append(path);
        }
        std::sort(refused_.begin(), refused_.end(),
                  [](const PathRefusal& a, const PathRefusal& b) { return a.path < b.path; });
        for (PathRefusal& refusal : refused_) {
            if (result.refused.empty() || result.refused.back().path != refusal.path) {
                result.refused.push_back(std::move(refusal));
            }
        }
        return result;
    }

private:
    struct OwnFolder {
        QStringView name;
        QByteArray real;
    };

    // The program's folder that holds the path or is it.
    std::optional<std::pair<QStringView, bool>> in_own_folder(const QString& path) const {
        const QByteArray real = resolved_path(path);
        for (const OwnFolder& own : own_folders_) {
            if (real == own.real) return std::pair{own.name, false};
            if (real.startsWith(own.real + '/')) return std::pair{own.name, true};
        }
        return std::nullopt;
    }

    void refuse(const QString& path, const QString& reason) { refused_.push_back({path, reason}); }

    // A path given or met in a folder; false only for a path given that does not exist.
    bool visit(const QString& path, bool given) {
        const PathLookup lookup = look_up_path(path);
        if (lookup.error != 0) {
            if (given && (lookup.error == ENOENT || lookup.error == ENOTDIR)) return false;
            refuse(path, unreadable_reason(lookup.error));
            return true;
        }
        if (lookup.target_error != 0) {
            refuse(path, lookup.is_link ? link_reason(lookup.target_error)
                                        : unreadable_reason(lookup.target_error));
            return true;
        }
        if (lookup.is_folder) {
            enter(path, lookup.identity);
            return true;
        }
        const QByteArray native = native_path(path);
        if (!given && !is_submission_name(native.sliced(native.lastIndexOf('/') + 1))) {
            return true;
        }
        if (const auto own = in_own_folder(path)) {
            refuse(path, program_folder_reason(own->first, true));
        } else if (!lookup.is_regular_file) {
            refuse(path, not_a_file_reason());
        } else if (const int error = read_access_error(path); error != 0) {
            refuse(path, unreadable_reason(error));
        } else {
            files_.push_back({path, lookup.identity});
        }
        return true;
    }

    void enter(const QString& path, const Identity& identity) {
        if (const auto own = in_own_folder(path)) {
            refuse(path, program_folder_reason(own->first, own->second));
            return;
        }
        if (std::find(ancestors_.begin(), ancestors_.end(), identity) != ancestors_.end()) {
            refuse(path, circular_link_reason());
            return;
        }
        FolderNames folder = folder_names(path);
        if (!folder.opened) {
            refuse(path, unreadable_reason(folder.error));
            return;
        }
        // The entries listed before a read error are still taken.
        if (folder.error != 0) refuse(path, unreadable_reason(folder.error));
        std::sort(folder.names.begin(), folder.names.end());
        ancestors_.push_back(identity);
        for (const QByteArray& name : folder.names) visit(joined(path, name), false);
        ancestors_.pop_back();
    }

    std::vector<OwnFolder> own_folders_;
    std::vector<Identity> ancestors_;  // the folders the walk is in, to stop at a link back
    std::vector<std::pair<QString, Identity>> files_;
    std::vector<PathRefusal> refused_;
};

}  // namespace

SubmissionPaths find_submission_files(const QStringList& paths, const ProgramLayout& layout) {
    Walk walk(layout);
    for (const QString& given : paths) {
        const QString path = QDir::cleanPath(given);
        const int before = walk.found();
        if (!walk.take_given(path)) {
            return {.files = {},
                    .refused = {},
                    .error = QStringLiteral("路径不存在：%1")
                                 .arg(QDir::toNativeSeparators(shown_path(given)))};
        }
        if (walk.found() == before) {
            return {.files = {},
                    .refused = {},
                    .error = QStringLiteral("文件夹中没有 .edb 文件：%1")
                                 .arg(QDir::toNativeSeparators(shown_path(given)))};
        }
    }
    return std::move(walk).result();
}

}  // namespace inspection::intake
