#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/bureau/verdict_writer.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// What a verdict command calls a record: its name; its key (the code) when it has none; or
// "（无名称）".
QString record_label(const QString& name, const QString& key);

// The records a verdict command names, for its question and its messages: the name of one;
// "甲、乙共 2 所幼儿园" for a few; "甲、乙、丙等 8 所幼儿园" for more. unit follows a number
// ("所幼儿园", "个学前班").
QString named_records_text(const QStringList& names, const QString& unit);

// The records whose verdict changed since the officer saw them, each with what it holds now:
// "甲幼儿园（现为“合格”，2027年1月4日）", named as named_records_text names them.
QString changed_verdicts_text(const std::vector<ChangedVerdict>& changed, const QString& unit);

// Why a verdict command wrote nothing because the verdict history could not be joined: the
// history file, not the summary, is named.
QString verdict_history_unjoined_text(const QString& path, OpenError error);

}  // namespace inspection::bureau
