#pragma once

#include <QDate>
#include <QString>

#include "common/record/record_kind.h"

namespace inspection::test_support {

// Gives the verdict item (0 合格, 1 基本合格, 2 不合格) with its date to record n of the
// directory's summary through the bureau programs' verdict writer, as an officer who sees the
// record as it is stored now, which writes the verdict history 年检记录.edb in the same commit.
// False when the writer does not store it.
bool give_verdict(const QString& program_dir, const RecordKind& kind, int record, int item,
                  QDate date);

}  // namespace inspection::test_support
