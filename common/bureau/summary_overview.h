#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/bureau/bureau_program.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// One record of the summary as the overview lists it.
struct OverviewRow {
    int record;  // its place in the summary, from 1
    QString district;
    QString name;
    QString code;                    // empty for a kind without code
    std::array<QString, 3> figures;  // classes, children, staff, as stored
    QString verdict;                 // the verdict item, empty when none is set
    QString verdict_date;
    int findings = 0;  // the rules the record breaks
};

// The overview's columns: 序号, 区县, 名称, 编码 (kindergartens only), 班级数, 幼儿总数,
// 教职工总数, 年检结果, 年检日期, 问题数.
QStringList overview_columns(const BureauProgram& program);

// The row's cells under those columns.
QStringList overview_cells(const BureauProgram& program, const OverviewRow& row);

// Every record of the engine's current file, in one pass; nothing when a record cannot be read.
std::optional<std::vector<OverviewRow>> read_overview(RecordEngine& engine,
                                                      const BureauProgram& program);

}  // namespace inspection::bureau
