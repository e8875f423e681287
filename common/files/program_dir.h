#pragma once

#include <QString>

namespace inspection {

// The directory that holds the running program; every file a program uses lies in or below it.
QString program_dir();

// A path below a directory, joined from relative parts such as "数据" and a file name.
QString path_in(const QString& dir, const QString& relative);

}  // namespace inspection
