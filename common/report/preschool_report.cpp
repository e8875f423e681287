/*
 * Holds the header and width tables of the preschool-class workbooks and packs them into the
 * layout that write_report_sheet works from.
 */
#include "common/report/preschool_report.h"

namespace inspection::report {
namespace {

constexpr HeaderRange header[] = {
    {u"A3", u"B3", u"名称", centred},
    {u"A4", u"A5", u"县市区", plain},
    {u"B4", u"B5", u"学前班名称", plain},
    {u"C3", u"C5", u"开办时间", wrapped},
    {u"D3", u"F3", u"年检结果", centred},
    {u"D4", u"D5", u"合格", wrapped},
    {u"E4", u"E5", u"基本合格", wrapped},
    {u"F4", u"F5", u"不合格", wrapped},
    {u"G3", u"P3", u"学前班规模", centred},
    {u"G4", u"G5", u"班数（个）", centred},
    {u"H4", u"K4", u"在班幼儿数（人）", centred},
    {u"H5", u"", u"总数", plain},
    {u"I5", u"", u"其中：女生", wrapped},
    {u"J5", u"", u"享受普惠性服务幼儿数", wrapped},
    {u"K5", u"", u"进城务工幼儿数", wrapped},
    {u"L4", u"P4", u"教职工数（人）", wrapped},
    {u"L5", u"", u"总数", wrapped},
    {u"M5", u"", u"专任教师小计", wrapped},
    {u"N5", u"", u"持有幼教教师资格证人数", centred},
    {u"O5", u"", u"保育员数", wrapped},
    {u"P5", u"", u"持有保育员资格证人数", wrapped},
    {u"Q3", u"Q5", u"保教费（元/生学期）", wrapped},
    {u"R3", u"R5", u"法人代表", plain},
    {u"S3", u"S5", u"联系电话", wrapped},
    {u"T3", u"T5", u"年检时间", wrapped},
};

// The last entry runs past the records' final column, T, to BE, because the title and seal rows
// are merged that far.
constexpr ColumnWidth column_widths[] = {
    {u"A", u"B", 5}, {u"C", u"C", 4}, {u"D", u"F", 2},
    {u"G", u"H", 5}, {u"I", u"Q", 2}, {u"R", u"BE", 5},
};

}  // namespace

std::span<const HeaderRange> preschool_header() { return header; }

ReportLayout preschool_summary_layout() {
    return {u"BE", header, column_widths, preschool_field_count, preschool_column_number_row};
}

}  // namespace inspection::report
