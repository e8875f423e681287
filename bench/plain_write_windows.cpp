#include <windows.h>

#include <algorithm>

#include "plain_write.h"

namespace inspection::bench {

bool write_plainly(const QString& path, const QByteArray& content) {
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_WRITE,
                                    0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    for (qsizetype at = 0; at < content.size(); at += 65536) {
        const auto n = static_cast<DWORD>(std::min<qsizetype>(65536, content.size() - at));
        DWORD done = 0;
        if (!WriteFile(file, content.constData() + at, n, &done, nullptr) || done != n) {
            written = false;
        }
    }
    FlushFileBuffers(file);
    CloseHandle(file);
    return written;
}

}  // namespace inspection::bench
