/*
 * Lays out a temporary program directory on construction and derives its paths and password from
 * that directory's path.
 */
#include "support/program_dir_fixture.h"

#include <QDir>
#include <stdexcept>

#include "common/files/program_dir.h"
#include "common/settings/record_password.h"

namespace inspection::test_support {

TemporaryProgramDir::TemporaryProgramDir(int field_count) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    QDir dir(dir_.path());
    if (!dir.mkdir(data_dir_name.toString()) || !dir.mkdir(archive_dir_name.toString()) ||
        !create_record_file(local_record_file(), password(), field_count)) {
        // A constructor has no result to return, so it throws; dir_ is already complete and its
        // destructor still removes the directory.
        throw std::runtime_error("cannot lay out the program directory");
    }
}

QString TemporaryProgramDir::file(const QString& relative) const {
    return path_in(dir_.path(), relative);
}

QString TemporaryProgramDir::password() const { return record_password(dir_.path()); }

}  // namespace inspection::test_support
