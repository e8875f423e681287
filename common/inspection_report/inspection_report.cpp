/*
 * Turns a summary's figures into the bytes of a finished PDF. inspection_report_pdf opens a writer
 * on a memory buffer, and ReportPages sets the sections on its pages one after another through a
 * PageFlow, which alone keeps the position on the page; so the order of the calls in write() is
 * the order on paper. In the figures row 0 is the whole city and the rows from 1 on are the
 * districts. The tables print the districts first and row 0 last, as the total, while the charts
 * leave row 0 out.
 */
#include "common/inspection_report/inspection_report.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

#include <functional>

#include "common/inspection_report/page_flow.h"
#include "common/record/value_lists.h"
#include "common/statistics/district_statistics.h"
#include "common/text/date_text.h"

namespace inspection::inspection_report {
namespace {

const QColor qualified_colour(76, 145, 96);
const QColor basically_colour(232, 170, 60);
const QColor not_qualified_colour(200, 70, 60);
const QColor undecided_colour(170, 170, 170);

// A plus is added only above zero: 5 gives "+5", 0 gives "0", and -3 brings its own minus.
QString signed_number(long long value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

// A missing rate becomes a dash, which keeps it apart from a rate of zero; 12.34 becomes "+12.3%".
QString signed_per_cent(const std::optional<double>& per_cent) {
    if (!per_cent) return QStringLiteral("—");
    const QString number = QString::number(*per_cent, 'f', 1);
    return (*per_cent > 0 ? QStringLiteral("+") : QString()) + number + QLatin1Char('%');
}

// Holds references only, so the report, its figures and the flow must outlive it.
class ReportPages {
public:
    ReportPages(const InspectionReport& report, PageFlow& flow)
        : report_(report), figures_(report.now), program_(report.now.program()), flow_(flow) {}

    void write() {
        flow_.paragraph(
            QStringLiteral("%1年%2").arg(report_.year).arg(program_.inspection_report.title), 18,
            Qt::AlignHCenter, true);
        flow_.paragraph(QStringLiteral("报告日期：%1").arg(date_text(report_.date)), 10,
                        Qt::AlignHCenter);
        flow_.advance(4);
        if (figures_.records(0) == 0) {
            flow_.paragraph(QStringLiteral("汇总数据文件中没有记录，没有可以统计的数据。"), 11);
        } else {
            overview();
            district_table();
            children_chart();
            verdict_chart();
        }
        // Outside the branch above, so the comparison is printed even when this year has no
        // records.
        if (report_.earlier) changes();
        // The flow numbers a page when it leaves it, so the last page has to be finished here.
        flow_.finish_page();
    }

private:
    // The verdicts are neighbouring fields: item 0 is 合格, 1 is 基本合格 and 2 is 不合格. 未年检 is not one
    // of them and comes from undecided().
    long long verdicts(std::size_t row, int item) const {
        return figures_.total(row, program_.kind.verdicts.first + item);
    }

    // Entry i belongs to row i + 1, because the city's row is skipped. The labels from districts()
    // must therefore come in the same order as the rows.
    std::vector<long long> per_district(const std::function<long long(std::size_t)>& value) const {
        std::vector<long long> values;
        for (std::size_t row = 1; row < figures_.rows(); ++row) values.push_back(value(row));
        return values;
    }

    static QStringList districts() { return statistics_districts(); }

    void overview() {
        flow_.paragraph(
            QStringLiteral("汇总共有 %1 %2：合格 %3，基本合格 %4，不合格 %5，未年检 %6。")
                .arg(figures_.records(0))
                .arg(program_.inspection_report.record_unit)
                .arg(verdicts(0, 0))
                .arg(verdicts(0, 1))
                .arg(verdicts(0, 2))
                .arg(figures_.undecided(0)),
            11);
    }

    void district_table() {
        DrawnTable table;
        const QString verdict_group = QStringLiteral("年检结果");
        // One entry per column: the first six have no caption, and the four equal ones after them
        // share a single caption.
        table.groups = {
            {}, {}, {}, {}, {}, {}, verdict_group, verdict_group, verdict_group, verdict_group};
        table.headers = {QStringLiteral("区县"),     QStringLiteral("记录数"),
                         QStringLiteral("幼儿数"),   QStringLiteral("班数"),
                         QStringLiteral("教职工数"), QStringLiteral("专任教师数"),
                         QStringLiteral("合格"),     QStringLiteral("基本合格"),
                         QStringLiteral("不合格"),   QStringLiteral("未年检")};
        // The cells follow the order of the headers above; a column added to one has to be added
        // to the groups and the other at the same place.
        const auto add_row = [&](std::size_t row) {
            const bureau::InspectionReportFigures& fields = program_.inspection_report;
            table.rows.push_back(
                {statistics::statistics_names()[qsizetype(row)],
                 QString::number(figures_.records(row)),
                 QString::number(figures_.total(row, fields.children)),
                 QString::number(figures_.total(row, fields.classes)),
                 QString::number(figures_.total(row, fields.staff)),
                 QString::number(figures_.total(row, fields.teachers)),
                 QString::number(verdicts(row, 0)), QString::number(verdicts(row, 1)),
                 QString::number(verdicts(row, 2)), QString::number(figures_.undecided(row))});
        };
        for (std::size_t row = 1; row < figures_.rows(); ++row) add_row(row);
        // The city goes in last because last_row_is_total sets whichever row is last as the total.
        add_row(0);
        table.last_row_is_total = true;
        // Laid out before the heading is drawn, since the heading must know how high the header
        // and first rows are to stay on one page with them.
        const TableLayout layout = flow_.lay_out(table);
        flow_.heading(QStringLiteral("一、各区县一览"), flow_.table_start_mm(table, layout));
        flow_.table(table, layout);
        int in_districts = 0;
        for (std::size_t row = 1; row < figures_.rows(); ++row)
            in_districts += figures_.records(row);
        // The city's row can count records that no district row holds: with 120 in the city and
        // 117 over the districts, the note speaks of 3.
        if (const int elsewhere = figures_.records(0) - in_districts; elsewhere > 0) {
            flow_.paragraph(
                QStringLiteral("注：全市一行含 %1 条区县不在上表中的记录。").arg(elsewhere), 8);
        }
    }

    // The two charts share the first page with the district table when the page holds them:
    // each is drawn lower, down to about three quarters, where that keeps it on the page.
    void children_chart() {
        constexpr double height = 60;
        constexpr double least_height = 46;
        // The heading reserves the same least height that the chart is given below, so the chart
        // does not move to the next page without it.
        flow_.heading(QStringLiteral("二、各区县幼儿数"), least_height);
        flow_.chart({.labels = districts(),
                     .series = {{.name = QStringLiteral("幼儿数"),
                                 .colour = QColor(70, 120, 180),
                                 .values = per_district([&](std::size_t row) {
                                     return figures_.total(row,
                                                           program_.inspection_report.children);
                                 })}}},
                    height, least_height);
    }

    void verdict_chart() {
        constexpr double height = 66;
        constexpr double least_height = 50;
        // Makes the series of one verdict; the item must match the name and colour passed with it.
        // The lambda may capture item by reference because per_district calls it before returning.
        const auto verdict_series = [&](int item, const QString& name, const QColor& colour) {
            return BarSeries{
                .name = name, .colour = colour, .values = per_district([&](std::size_t row) {
                                                    return verdicts(row, item);
                                                })};
        };
        flow_.heading(QStringLiteral("三、各区县年检结果"), least_height);
        flow_.chart({.labels = districts(),
                     .series = {verdict_series(0, QStringLiteral("合格"), qualified_colour),
                                verdict_series(1, QStringLiteral("基本合格"), basically_colour),
                                verdict_series(2, QStringLiteral("不合格"), not_qualified_colour),
                                {.name = QStringLiteral("未年检"),
                                 .colour = undecided_colour,
                                 .values = per_district(
                                     [&](std::size_t row) { return figures_.undecided(row); })}}},
                    height, least_height);
    }

    // Needs report_.earlier to be set, which write() checks. The earlier figures are read by this
    // year's row and field numbers, so both summaries must be arranged alike.
    void changes() {
        const bureau::SummaryFigures& earlier = *report_.earlier;
        const QString then = QStringLiteral("%1年").arg(report_.earlier_year);
        const bureau::InspectionReportFigures& fields = program_.inspection_report;
        // A caption and the way to read its figure from either year, so that both sides of a
        // comparison are read by the same function.
        struct Item {
            QString name;
            std::function<long long(const bureau::SummaryFigures&, std::size_t)> value;
        };
        // The field number is captured by value, as the function is called after field_item has
        // returned.
        const auto field_item = [](const QString& name, int field) {
            return Item{name, [field](const bureau::SummaryFigures& figures, std::size_t row) {
                            return figures.total(row, field);
                        }};
        };
        const std::vector<Item> items = {
            {QStringLiteral("记录数"),
             [](const bureau::SummaryFigures& figures, std::size_t row) {
                 return static_cast<long long>(figures.records(row));
             }},
            field_item(QStringLiteral("幼儿数"), fields.children),
            field_item(QStringLiteral("班数"), fields.classes),
            field_item(QStringLiteral("教职工数"), fields.staff),
            field_item(QStringLiteral("专任教师数"), fields.teachers)};
        DrawnTable table;
        // Five figures of three columns each and the district make 16 columns against the district
        // table's 10, so this one starts from smaller type.
        table.points = 7.5;
        table.groups << QString();
        table.headers << QStringLiteral("区县");
        for (const Item& item : items) {
            // The caption is repeated for each of its three columns, which makes it span them: the
            // earlier year's value, the difference and the rate.
            table.groups << item.name << item.name << item.name;
            table.headers << then << QStringLiteral("增减") << QStringLiteral("增减率");
        }
        const auto add_row = [&](std::size_t row) {
            QStringList cells = {statistics::statistics_names()[qsizetype(row)]};
            for (const Item& item : items) {
                // This year's value goes first and the earlier one second; swapped, the column
                // headed with the earlier year would show the wrong figure.
                const bureau::Change change =
                    bureau::change_between(item.value(figures_, row), item.value(earlier, row));
                cells << QString::number(change.then) << signed_number(change.difference)
                      << signed_per_cent(change.per_cent);
            }
            table.rows.push_back(cells);
        };
        for (std::size_t row = 1; row < figures_.rows(); ++row) add_row(row);
        add_row(0);
        table.last_row_is_total = true;
        const TableLayout layout = flow_.lay_out(table);
        flow_.heading(QStringLiteral("四、与%1相比").arg(then),
                      flow_.table_start_mm(table, layout));
        flow_.table(table, layout);
    }

    const InspectionReport& report_;
    const bureau::SummaryFigures& figures_;
    const bureau::BureauProgram& program_;
    PageFlow& flow_;
};

}  // namespace

// Everything is written to memory, and a painter that fails to begin or to end gives an empty
// array instead of a partial document.
QByteArray inspection_report_pdf(const InspectionReport& report) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and its painter live in this inner scope, so both are gone before the buffer
        // is read. The painter is declared later and is therefore destroyed first.
        QPdfWriter writer(&buffer);
        // Must be the resolution PageFlow converts with: 300 / 25.4 is about 11.8 dots to a
        // millimetre, which puts its 15 mm margin at about 177 dots.
        writer.setResolution(dots_per_inch);
        // No page margins here, because PageFlow measures from the paper's edge and adds its own;
        // margins in both places would shift everything.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("%1年%2")
                            .arg(report.year)
                            .arg(report.now.program().inspection_report.title));
        writer.setCreator(report.creator);
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        PageFlow flow(writer, painter);
        ReportPages(report, flow).write();
        // Ending the painter completes the document, so its result is checked before any bytes are
        // returned.
        if (!painter.end()) return {};
    }
    return buffer.data();
}

}  // namespace inspection::inspection_report
