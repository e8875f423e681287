#include <optional>

#include "common/files/long_path_windows.h"
#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/commit_watch.h"

#include <windows.h>

namespace inspection {
namespace {

// The file's first page as it is on disk now; nothing when the file cannot be opened. Every
// sharing is allowed and the handle is closed at once: another program may replace or remove
// the file at any time between two looks. SQLite locks bytes far beyond the first page, so the
// read never meets another connection's lock.
std::optional<QByteArray> first_page(const QString& path) {
    const QString native = long_native_path(path);
    const HANDLE file = CreateFileW(wide(native), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    QByteArray page(record_page_size, '\0');
    DWORD read = 0;
    const bool done = ReadFile(file, page.data(), DWORD(page.size()), &read, nullptr);
    CloseHandle(file);
    if (!done) return std::nullopt;
    page.truncate(qsizetype(read));
    return page;
}

}  // namespace

struct CommitWatch::Seen {
    QString path;
    std::optional<QByteArray> page;
};

// The password is not needed: the page is compared as it is stored, encrypted.
CommitWatch::CommitWatch(QString path, std::function<QByteArray()>)
    : seen_(std::make_unique<Seen>(Seen{path, first_page(path)})) {}

CommitWatch::~CommitWatch() = default;

void CommitWatch::catch_up(bool) { seen_->page = first_page(seen_->path); }

bool CommitWatch::committed() {
    std::optional<QByteArray> page = first_page(seen_->path);
    if (page == seen_->page) return false;
    seen_->page = std::move(page);
    return true;
}

}  // namespace inspection
