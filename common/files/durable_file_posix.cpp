/*
 * Creates, renames and links files through POSIX calls. write_new_file reports success only after
 * the content is synced and the descriptor closed; a rename or link changes the folder instead,
 * whose entries sync_folder flushes, so it belongs after them.
 */
#include "common/files/durable_file.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace inspection {
namespace {

bool write_all(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            // A signal came before any byte was written, so the same piece is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take less than asked: of 10 bytes with 4 written, the next round starts at
        // byte 4 with 6 left.
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

NewFileOutcome write_new_file(const QString& path, const FileContent& content) {
    const QByteArray name = QFile::encodeName(path);
    // Mode 0666 less the umask, like any file the user saves (mkstemp would make it 0600).
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? NewFileOutcome::exists : NewFileOutcome::failed;
    const bool written =
        content([fd](QByteArrayView bytes) { return write_all(fd, bytes.data(), bytes.size()); }) &&
        ::fsync(fd) == 0;
    // Closes after a failed write too, so the descriptor does not leak; close can itself report a
    // late write error, so its result counts.
    const bool closed = ::close(fd) == 0;
    if (written && closed) return NewFileOutcome::written;
    ::unlink(name.constData());
    return NewFileOutcome::failed;
}

bool replace_file(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool publish_new_file(const QString& from, const QString& to) {
    // link fails when to exists, where rename would replace it.
    const QByteArray source = QFile::encodeName(from);
    if (::link(source.constData(), QFile::encodeName(to).constData()) != 0) return false;
    ::unlink(source.constData());
    return true;
}

bool add_second_name(const QString& existing, const QString& name) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) ==
           0;
}

bool may_replace(const QString&) { return true; }

void sync_folder(const QString& folder) {
    // A folder can be opened only for reading, which is enough for fsync.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace inspection
