/*
 * Judges a file by its size and first 16 bytes; the first test that decides wins, and an
 * unreadable file stays undecided.
 */
#include "common/recordfile/foreign_file.h"

#include <QByteArray>
#include <QFile>
#include <array>

#include "common/files/openable_path.h"
#include "common/recordfile/cipher_settings.h"

namespace inspection {
namespace {

struct Header {
    QByteArrayView bytes;
    ForeignFile kind;
};

// The explicit 16 keeps the zero byte that ends SQLite's header; a view made from the bare literal
// stops before it.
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
    // Read as bytes through Qt, which opens by the wide name on Windows and in binary mode.
    const OpenablePath openable(path);
    QFile file(openable.path());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return ForeignFile::maybe_record_file;
    }
    const qint64 size = file.size();
    const QByteArray start = file.read(16);
    if (file.error() != QFileDevice::NoError) return ForeignFile::maybe_record_file;
    if (size == 0) return ForeignFile::empty;
    // Tried before the length, because a ZIP of 2048 bytes would pass as two whole pages.
    for (const Header& header : headers) {
        if (start.startsWith(header.bytes)) return header.kind;
    }
    // 3000 bytes are two pages of 1024 and 952 over, so wrong_size; 3072 bytes pass.
    if (size % record_page_size != 0) return ForeignFile::wrong_size;
    return ForeignFile::maybe_record_file;
}

}  // namespace inspection
