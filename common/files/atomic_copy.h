#pragma once

#include <QByteArray>
#include <QString>

#include "common/files/durable_file.h"

namespace inspection {

// Writes data to a temporary file beside target, flushes it to disk and renames it into place,
// so that target holds either its old content or all of data, never a part.
bool write_file_atomically(const QString& target, const QByteArray& data);
// The same with the content appended piece by piece (durable_file.h), for a file too large to
// hold whole; a content that fails leaves target as it was.
bool write_file_atomically(const QString& target, const FileContent& content);

// The same for an existing target, whose protection the new content keeps (a file that holds a
// password stays as private as it was: give_protection_of). False, with nothing changed, when
// target does not exist.
bool rewrite_file_atomically(const QString& target, const QByteArray& data);

// Copies source to target through write_file_atomically. Copying a file onto itself succeeds
// and changes nothing. A failed copy leaves target as it was and no temporary file behind.
bool atomic_copy(const QString& source, const QString& target);

// Whether two paths name the same existing file.
bool same_file(const QString& a, const QString& b);

}  // namespace inspection
