/*
 * Describes the kindergarten workbooks as constant tables and turns one record into such a
 * workbook. The two layouts share the header table and differ in how far the title row and the
 * widths reach. Building checks the number of fields, then gives the narrower layout, a title and
 * a field lookup to write_report_sheet, which does the cell writing. Saving builds on a fresh
 * spreadsheet and goes on to the file only if that succeeded.
 */
#include "common/report/kindergarten_report.h"

#include "common/record/kindergarten_fields.h"

namespace inspection::report {
namespace {

// A height belongs to whole rows, so its one use, AC6:AC7, makes rows 6 and 7 34 points high
// across the sheet; the ranges after it have height 0 and leave that as it is.
constexpr HeaderFormat wrapped_34_points{xls::HorizontalAlignment::general, true, 34};

// Wide headings sit above the narrower ones they cover. Column I, for example, lies under I3:AF3,
// I4:N4, I5:M5, I6:K6 and the single cell I7, which header_caption joins into
// 院所基本情况/性质/公办/其中：财政拨款/独立园. Ranges must not overlap, since each one with an end is merged.
constexpr HeaderRange header[] = {
    {u"A3", u"B3", u"名称", centred},
    {u"A4", u"A7", u"县市区", plain},
    {u"B4", u"B7", u"幼儿园", plain},
    {u"C3", u"C7", u"幼儿园编码", wrapped},
    {u"D3", u"D7", u"开办时间", wrapped},
    {u"E3", u"E7", u"办学许可证号及批准设立文号", wrapped},
    {u"F3", u"H5", u"年检结果", centred},
    {u"F6", u"F7", u"合格", wrapped},
    {u"G6", u"G7", u"基本合格", wrapped},
    {u"H6", u"H7", u"不合格", wrapped},
    {u"I3", u"AF3", u"院所基本情况", centred},
    {u"I4", u"N4", u"性质", centred},
    {u"I5", u"M5", u"公办", centred},
    {u"I6", u"K6", u"其中：财政拨款", plain},
    {u"I7", u"", u"独立园", wrapped},
    {u"J7", u"", u"乡镇中心园", wrapped},
    {u"K7", u"", u"小学附属幼儿园", wrapped},
    {u"L6", u"L7", u"事业办园", wrapped},
    {u"M6", u"M7", u"企业办园", wrapped},
    {u"N5", u"N7", u"民办", wrapped},
    {u"O4", u"T4", u"级别", centred},
    {u"O5", u"O7", u"省级示范幼儿园", wrapped},
    {u"P5", u"P7", u"市级示范幼儿园", wrapped},
    {u"Q5", u"Q7", u"一级（县市区示范）园", wrapped},
    {u"R5", u"R7", u"二级幼儿园", wrapped},
    {u"S5", u"S7", u"三级幼儿园", wrapped},
    {u"T5", u"T7", u"未评等级幼儿园", wrapped},
    {u"U4", u"W4", u"园舍规模（㎡）", centred},
    {u"U5", u"U7", u"幼儿园总占地面积", wrapped},
    {u"V5", u"V7", u"幼儿园总建筑面积", wrapped},
    {u"W5", u"W7", u"幼儿园总户外活动场地面积", wrapped},
    {u"X4", u"AD4", u"在园幼儿数（人）", centred},
    {u"X5", u"X7", u"总数", plain},
    {u"Y5", u"AD5", u"其中", plain},
    {u"Y6", u"Y7", u"大班人数", wrapped},
    {u"Z6", u"Z7", u"中班人数", wrapped},
    {u"AA6", u"AA7", u"小班人数", wrapped},
    {u"AB6", u"AB7", u"全园女生数", wrapped},
    {u"AC6", u"AC7", u"享受普惠性服务幼儿数", wrapped_34_points},
    {u"AD6", u"AD7", u"进城务工子女数", plain},
    {u"AE4", u"AE7", u"班级数（个）", wrapped},
    {u"AF4", u"AF7", u"校车数量（辆）", wrapped},
    {u"AG3", u"AP3", u"教职工情况（人）", centred},
    {u"AG4", u"AH4", u"总数", centred},
    {u"AG5", u"AG7", u"教职工总数", wrapped},
    {u"AH5", u"AH7", u"其中：财政供给人数", wrapped},
    {u"AI4", u"AJ4", u"专任教师数及职称结构", centred},
    {u"AI5", u"AI7", u"总数", plain},
    {u"AJ5", u"AJ7", u"其中：持幼教教师资格证人数", wrapped},
    {u"AK4", u"AL4", u"保育员数", centred},
    {u"AK5", u"AK7", u"总数", plain},
    {u"AL5", u"AL7", u"其中：持保育员资格证人数", wrapped},
    {u"AM4", u"AN4", u"园长数", centred},
    {u"AM5", u"AM7", u"总数", plain},
    {u"AN5", u"AN7", u"其中：持园长资格证人数", wrapped},
    {u"AO4", u"AP4", u"其他人员", centred},
    {u"AO5", u"AO7", u"总数", plain},
    {u"AP5", u"AP7", u"其中：安保人员", wrapped},
    {u"AQ3", u"AT3", u"收费标准", centred},
    {u"AQ4", u"AQ7", u"批准文号及标准", wrapped},
    {u"AR4", u"AT5", u"实际执行标准（元/生月）", wrapped},
    {u"AR6", u"AR7", u"保育费（元/生月）", wrapped},
    {u"AS6", u"AS7", u"生活费（元/生天）", wrapped},
    {u"AT6", u"AT7", u"自购校车乘车费", wrapped},
    {u"AU3", u"AU7", u"具体地址", plain},
    {u"AV3", u"AV7", u"法人代表", plain},
    {u"AW3", u"AW7", u"联系电话", plain},
    {u"AX3", u"AX7", u"年检时间", plain},
};

// Columns A to AX, then AY to BE, which carry only the title and seal rows of the bureau's
// workbooks.
constexpr ColumnWidth column_widths[] = {
    {u"A", u"B", 5},   {u"C", u"E", 4},   {u"F", u"W", 2},   {u"X", u"AB", 5},
    {u"AC", u"AC", 4}, {u"AD", u"AT", 5}, {u"AU", u"AX", 8}, {u"AY", u"BE", 5},
};
// Counts entries of column_widths, not columns: the seventh ends at AX. Splitting or joining
// entries before AY means changing this number too.
constexpr std::size_t report_column_widths = 7;

}  // namespace

std::span<const HeaderRange> kindergarten_header() { return header; }

std::span<const ColumnWidth> kindergarten_column_widths() {
    return std::span(column_widths).first(report_column_widths);
}

ReportLayout kindergarten_report_layout() {
    return {u"AX", header, kindergarten_column_widths(), kindergarten_column_count,
            kindergarten_column_number_row};
}

ReportLayout kindergarten_summary_layout() {
    // The title reaches BE, column 57, while the records still fill 50 columns, so this layout
    // takes all eight width entries.
    return {u"BE", header, column_widths, kindergarten_column_count,
            kindergarten_column_number_row};
}

QString kindergarten_report_title(const QString& name) { return name + QStringLiteral("年检报表"); }

bool build_kindergarten_report(xls::Spreadsheet& sheet, const QStringList& fields) {
    // Must come before the indexing below, which has no check of its own.
    if (fields.size() != kindergarten_column_count) return false;
    const QString& name = fields[kindergarten::name - 1];
    // Columns count from 1 and the list from 0, so column 50 reads fields[49]. The record number
    // is ignored because there is one record, in row 8 + 1 = 9.
    return write_report_sheet(sheet, kindergarten_report_layout(), kindergarten_report_title(name),
                              1, [&](int, int column) { return fields[column - 1]; });
}

bool save_kindergarten_report(const QStringList& fields, const QString& path) {
    xls::Spreadsheet sheet;
    return build_kindergarten_report(sheet, fields) && sheet.save_workbook_as(path);
}

}  // namespace inspection::report
