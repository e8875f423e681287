#pragma once

#include <QString>
#include <QStringView>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_intake.h"

namespace inspection::intake {

// Why the intake took nothing of a file, as its 原因 column and its line on the console say. A
// file that did not open as a record file is told apart by what it is instead (empty, an
// unencrypted database, a renamed document or archive, a size no record file has); only a file
// that may be a record file keeps the window's reason.
QString refusal_reason(const bureau::BureauProgram& program, bureau::FileRefusal refusal,
                       OpenError error, const QString& path);

// Why a path met on the way to the files could not be read: the system's error number of the
// failed call on it.
QString unreadable_reason(int error);
// The same for a symbolic link that leads nowhere, in circles, or through a folder that cannot
// be read.
QString link_reason(int error);
// A link to a folder that holds it: following it would go round for ever.
QString circular_link_reason();
// A path that is not a file or a folder (a device, a pipe).
QString not_a_file_reason();

// The program directory's own folder (历年数据, 备份 or 数据) or a path inside it.
QString program_folder_reason(QStringView folder, bool inside);

}  // namespace inspection::intake
