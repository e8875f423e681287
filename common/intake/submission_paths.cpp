/*
 * Walks the given paths depth first and turns them into a sorted list of files and a sorted list
 * of refusals. find_submission_files feeds each path to one Walk, compares its count before and
 * after to notice a path that gave nothing, and takes the result once at the end. Inside the walk,
 * visit classifies a path and hands a folder to enter, which calls visit again for its entries.
 * Both add to the same two lists, while the chain of open folders grows and shrinks with the
 * recursion.
 */
#include "common/intake/submission_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "common/files/native_path.h"
#include "common/intake/intake_refusals.h"

namespace inspection::intake {
namespace {

using Identity = std::pair<dev_t, ino_t>;

// The path with every link resolved; empty when it cannot be.
QByteArray real_path(const QByteArray& native) {
    // With a null buffer realpath allocates the result with malloc, so it must be released with
    // free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(native.constData(), nullptr),
                                                           &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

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
            const QByteArray real =
                real_path(native_path(QDir(layout.dir()).filePath(name.toString())));
            // An empty entry would match every path that cannot be resolved, and as the prefix "/"
            // every absolute path, so a folder that does not resolve is left out.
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
    std::optional<std::pair<QStringView, bool>> in_own_folder(const QByteArray& native) const {
        const QByteArray real = real_path(native);
        for (const OwnFolder& own : own_folders_) {
            // The flag tells the folder itself (false) from something inside it (true).
            if (real == own.real) return std::pair{own.name, false};
            // The added slash keeps a neighbour such as /p/data2 from counting as inside /p/data.
            if (real.startsWith(own.real + '/')) return std::pair{own.name, true};
        }
        return std::nullopt;
    }

    void refuse(const QString& path, const QString& reason) { refused_.push_back({path, reason}); }

    // A path given or met in a folder; false only for a path given that does not exist.
    bool visit(const QString& path, bool given) {
        const QByteArray native = native_path(path);
        struct stat link {};
        // lstat looks at the link itself, so a given link that leads nowhere exists and is refused
        // below, not reported as a missing path.
        if (::lstat(native.constData(), &link) != 0) {
            if (given && (errno == ENOENT || errno == ENOTDIR)) return false;
            refuse(path, unreadable_reason(errno));
            return true;
        }
        struct stat target {};
        if (::stat(native.constData(), &target) != 0) {
            refuse(path, S_ISLNK(link.st_mode) ? link_reason(errno) : unreadable_reason(errno));
            return true;
        }
        if (S_ISDIR(target.st_mode)) {
            enter(path, native, {target.st_dev, target.st_ino});
            return true;
        }
        // Tested only after links are followed and folders entered, so a broken link or a folder
        // is handled whatever its name.
        if (!given && !is_submission_name(native.sliced(native.lastIndexOf('/') + 1))) {
            return true;
        }
        if (const auto own = in_own_folder(native)) {
            refuse(path, program_folder_reason(own->first, true));
        } else if (!S_ISREG(target.st_mode)) {
            refuse(path, not_a_file_reason());
        } else if (::faccessat(AT_FDCWD, native.constData(), R_OK, AT_EACCESS) != 0) {
            // AT_EACCESS asks with the effective user and group, which an open would use; plain
            // access() asks with the real ones.
            refuse(path, unreadable_reason(errno));
        } else {
            files_.push_back({path, {target.st_dev, target.st_ino}});
        }
        return true;
    }

    void enter(const QString& path, const QByteArray& native, const Identity& identity) {
        // Tested before opening, so the whole folder gives one refusal and nothing below it is
        // visited.
        if (const auto own = in_own_folder(native)) {
            refuse(path, program_folder_reason(own->first, own->second));
            return;
        }
        // Only the current chain is compared: a link back to a parent is refused, but a folder
        // reached by two separate links is walked twice and its files are merged in result().
        if (std::find(ancestors_.begin(), ancestors_.end(), identity) != ancestors_.end()) {
            refuse(path, circular_link_reason());
            return;
        }
        const std::unique_ptr<DIR, CloseFolder> folder(::opendir(native.constData()));
        if (!folder) {
            refuse(path, unreadable_reason(errno));
            return;
        }
        std::vector<QByteArray> names;
        for (;;) {
            // readdir returns null both at the end and on an error; only errno, cleared before
            // each call, tells them apart.
            errno = 0;
            const dirent* entry = ::readdir(folder.get());
            if (!entry) break;
            // Skips "." and ".." along with hidden names, and copies the name because a later
            // readdir may overwrite the entry.
            if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
        }
        // The entries listed before a read error are still taken.
        if (errno != 0) refuse(path, unreadable_reason(errno));
        std::sort(names.begin(), names.end());
        ancestors_.push_back(identity);
        for (const QByteArray& name : names) visit(joined(path, name), false);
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
        // Cleaning makes different spellings of a path equal, so its refusals merge; messages
        // still show the path as given.
        const QString path = QDir::cleanPath(given);
        const int before = walk.found();
        if (!walk.take_given(path)) {
            return {.files = {},
                    .refused = {},
                    .error = QStringLiteral("路径不存在：%1").arg(shown_path(given))};
        }
        // Refusals count too, so a folder holding just an unreadable .edb file is no error.
        if (walk.found() == before) {
            return {.files = {},
                    .refused = {},
                    .error = QStringLiteral("文件夹中没有 .edb 文件：%1").arg(shown_path(given))};
        }
    }
    return std::move(walk).result();
}

}  // namespace inspection::intake
