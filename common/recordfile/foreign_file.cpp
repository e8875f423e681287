/*
 * Tells what a file is from its length and first 16 bytes: an empty file first, then a match in
 * the header table, then a length that is no whole number of pages. A failed open, stat or read
 * gives maybe_record_file.
 */
#include "common/recordfile/foreign_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <array>

#include "common/files/native_path.h"
#include "common/recordfile/cipher_settings.h"

namespace inspection {
namespace {

struct Header {
    QByteArrayView bytes;
    ForeignFile kind;
};

const std::array headers = {
    Header{QByteArrayView("SQLite format 3\0", 16), ForeignFile::plain_database},
    Header{"%PDF-", ForeignFile::pdf},
    Header{"PK\x03\x04", ForeignFile::zip},
    Header{"Rar!\x1A\x07", ForeignFile::rar},
    Header{"7z\xBC\xAF\x27\x1C", ForeignFile::seven_zip},
    Header{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", ForeignFile::office},
};

}  // namespace

ForeignFile foreign_file_kind(const QString& path) {
    const int descriptor = ::open(native_path(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return ForeignFile::maybe_record_file;
    struct stat info {};
    QByteArray start(16, '\0');
    const bool read = ::fstat(descriptor, &info) == 0;
    const ssize_t got = read ? ::read(descriptor, start.data(), start.size()) : -1;
    ::close(descriptor);
    if (!read || got < 0) return ForeignFile::maybe_record_file;
    if (info.st_size == 0) return ForeignFile::empty;
    // Bytes not read are still zero in start, and the SQLite header ends in a zero: without the
    // cut, a 15-byte file holding just "SQLite format 3" would match it.
    start.truncate(got);
    for (const Header& header : headers) {
        if (start.startsWith(header.bytes)) return header.kind;
    }
    if (info.st_size % record_page_size != 0) return ForeignFile::wrong_size;
    return ForeignFile::maybe_record_file;
}

}  // namespace inspection
