#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/verdict_history.h"

namespace inspection::bureau {

// Which entries of the verdict history are listed: a district (as stored), a text in the name or
// key, and the days between from and to, both included, on which the verdicts were given; what is
// not set lets every entry pass.
struct VerdictHistoryFilter {
    std::optional<QString> district;
    QString text;
    QDate from;
    QDate to;
};

bool passes(const VerdictEntry& entry, const VerdictHistoryFilter& filter);

// The entries that pass, in the order given.
std::vector<VerdictEntry> filtered_history(const std::vector<VerdictEntry>& entries,
                                           const VerdictHistoryFilter& filter);

// The history as a table, the entries in the order given: 时间, 用户, 程序, 编码 (kindergartens
// only: a class's key is its name), 名称, 区县, 原结果, 新结果, 年检日期. A verdict replacing none
// shows "未年检" as the one before.
analysis::ResultTable verdict_history_table(const RecordKind& kind,
                                            const std::vector<VerdictEntry>& entries);

// "年检记录文件无法读取：<path>：<why>", for a history that exists and cannot be read.
QString verdict_history_unread_text(const ProgramLayout& layout, OpenError error);

}  // namespace inspection::bureau
