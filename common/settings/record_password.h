#pragma once

#include <QString>

namespace inspection {

// The password every record file is opened with: the key record_password of the [General]
// section of 设置.ini in the program directory, or the default when the file or key is absent.
QString record_password(const QString& program_dir);

// The password when no setting names one.
QString default_record_password();

// The name of the settings file in a program directory.
QString settings_file_name();

}  // namespace inspection
