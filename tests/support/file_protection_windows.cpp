/*
 * Gives a file an access list that names the current user alone, and reads a file's access list
 * back as text. The user's identifier comes from the process token, goes into a security
 * descriptor string, and Windows turns that into the binary list set on the file. Each handle and
 * each buffer Windows allocates is released here once its content has been copied or used.
 */
#include <QDir>
#include <memory>

#include "support/file_protection.h"

#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

namespace inspection::test_support {
namespace {

std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The user the test runs as, in the text form of security descriptors (S-1-5-21-…).
QString user_sid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    // Called without a buffer, this only stores the needed size; its failure is expected. Should
    // no size come back, the second call fails and the identifier stays empty.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    const auto buffer = std::make_unique<char[]>(size);
    QString sid;
    wchar_t* text = nullptr;
    if (GetTokenInformation(token, TokenUser, buffer.get(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

}  // namespace

// Returns false at the first step that fails; without a user identifier the file is left
// untouched.
bool make_private(const QString& path) {
    const QString sid = user_sid();
    if (sid.isEmpty()) return false;
    // Protected (P): nothing inherited from the folder; full access (FA) for the user alone.
    const std::wstring text = QStringLiteral("D:P(A;;FA;;;%1)").arg(sid).toStdWString();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        return false;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    // Points into descriptor rather than to memory of its own, so descriptor may be freed only
    // after the list has been set.
    PACL access = nullptr;
    // A named, modifiable copy, since the call below takes a non-const pointer to the name.
    std::wstring target = wide(path);
    const bool made =
        GetSecurityDescriptorDacl(descriptor, &present, &access, &defaulted) &&
        SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, access, nullptr) == ERROR_SUCCESS;
    LocalFree(descriptor);
    return made;
}

std::string protection_of(const QString& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Asks for the access list alone, so files that differ only in owner or group compare as
    // equal.
    if (GetNamedSecurityInfoW(wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return {};
    }
    std::string protection;
    wchar_t* text = nullptr;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
        protection = QString::fromWCharArray(text).toStdString();
        LocalFree(text);
    }
    LocalFree(descriptor);
    return protection;
}

}  // namespace inspection::test_support
