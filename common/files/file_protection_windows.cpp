#include "common/files/file_protection.h"

#include "common/files/long_path_windows.h"

#include <aclapi.h>
#include <windows.h>

namespace inspection {
namespace {

// SetNamedSecurityInfoW takes the name as writable characters.
std::wstring long_wide(const QString& path) { return long_native_path(path).toStdWString(); }

}  // namespace

// The access list is given as model has it: entries of its own stay, and one that takes
// nothing from its folder (protected) stays so; entries inherited are taken from the folder
// again, which is the same folder.
bool give_protection_of(const QString& model, const QString& file) {
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(long_wide(model).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, &access, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    bool given = GetSecurityDescriptorControl(descriptor, &control, &revision);
    if (given) {
        const SECURITY_INFORMATION what =
            DACL_SECURITY_INFORMATION |
            ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                           : UNPROTECTED_DACL_SECURITY_INFORMATION);
        std::wstring target = long_wide(file);
        given = SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT, what, nullptr, nullptr, access,
                                      nullptr) == ERROR_SUCCESS;
    }
    LocalFree(descriptor);
    return given;
}

}  // namespace inspection
