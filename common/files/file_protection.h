#pragma once

#include <QString>

namespace inspection {

// Gives file, which is to replace model, the protection model has, so that a file holding a
// password stays as private as it was: on POSIX its mode, on Windows its access list (a new
// file there gets the folder's, which a user may have narrowed for this file alone).
bool give_protection_of(const QString& model, const QString& file);

}  // namespace inspection
