#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace inspection {

enum class NewFileOutcome {
    written,  // the file is made, holds data and is on disk
    exists,   // a file of that name was there already; it is left as it was
    failed,   // nothing is left behind
};

// What a file is filled with: handed append, which writes bytes at the file's end (false when
// they could not be written), it appends the whole content, a piece at a time, and says whether
// all of it went in. A large file is so written without being held whole.
using FileContent = std::function<bool(const std::function<bool(QByteArrayView bytes)>& append)>;

// Makes a new file at path (never an existing one), writes the content into it and flushes it to
// disk.
NewFileOutcome write_new_file(const QString& path, const FileContent& content);

inline NewFileOutcome write_new_file(const QString& path, const QByteArray& data) {
    return write_new_file(path, [&data](const auto& append) { return append(data); });
}

// Renames from to to in one step, replacing a file at to; the rename is on disk when it returns
// true. A new file briefly held by another program (a virus scanner) is waited for.
bool replace_file(const QString& from, const QString& to);

// Renames from to to, which must not exist: a file that appeared at to meanwhile is never
// replaced. from is gone when it returns true.
bool publish_new_file(const QString& from, const QString& to);

// Gives the existing file a second name, which must not exist: both names then name one file.
bool add_second_name(const QString& existing, const QString& name);

// Whether replace_file could replace the file at path (or put one where there is none) now.
// Always where a rename replaces any file; on Windows not while another program has it open
// without letting it be deleted, nor while it is read-only: a second name given to such a file
// could not be taken away either.
bool may_replace(const QString& path);

// Makes the renames done in folder durable.
void sync_folder(const QString& folder);

}  // namespace inspection
