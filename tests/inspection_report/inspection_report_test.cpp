// The inspection report's PDF made from figures in memory, as a window makes it, without the tool.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_figures.h"
#include "common/inspection_report/inspection_report.h"
#include "common/inspection_report/page_canvas.h"
#include "common/record/preschool_fields.h"
#include "support/record_files.h"

namespace inspection::inspection_report {
namespace {

using test_support::field;
using test_support::Record;

bureau::SummaryFigures figures_of(int classes) {
    bureau::SummaryFigures figures(bureau::preschool_summary());
    for (int n = 0; n < classes; ++n) {
        Record record(preschool_field_count);
        field(record, preschool::district) = QStringLiteral("甲区");
        field(record, preschool::name) = QStringLiteral("学前班%1").arg(n);
        field(record, preschool::children) = QStringLiteral("30");
        figures.add(record);
    }
    return figures;
}

int page_count(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b")));
}

// The document property as the PDF holds it: UTF-16 with its byte-order mark, high byte first.
QByteArray creator_property(const QString& creator) {
    QByteArray text("/Creator (\xFE\xFF");
    for (const QChar c : creator) {
        text.append(char(c.unicode() >> 8));
        text.append(char(c.unicode() & 0xFF));
    }
    return text + ')';
}

class InspectionReportPdf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!page_font_available()) GTEST_SKIP() << "no CJK font installed to draw the pages";
    }
};

// A summary's report is a PDF of whole A4 pages that names its maker, the program that asked for
// it; the comparison with an earlier year adds its table.
TEST_F(InspectionReportPdf, NamesItsCreatorAndTakesTheComparison) {
    const bureau::SummaryFigures now = figures_of(3);
    const bureau::SummaryFigures earlier = figures_of(2);
    const InspectionReport report{.now = now,
                                  .year = 2026,
                                  .date = QDate(2026, 6, 1),
                                  .earlier = nullptr,
                                  .earlier_year = 0,
                                  .creator = QStringLiteral("pssummary")};
    const QByteArray alone = inspection_report_pdf(report);
    InspectionReport compared = report;
    compared.earlier = &earlier;
    compared.earlier_year = 2025;
    const QByteArray with_earlier = inspection_report_pdf(compared);

    ASSERT_TRUE(alone.startsWith("%PDF-"));
    ASSERT_TRUE(with_earlier.startsWith("%PDF-"));
    EXPECT_GE(page_count(alone), 1);
    EXPECT_GE(page_count(with_earlier), page_count(alone));
    EXPECT_GT(with_earlier.size(), alone.size() + 1000);
    EXPECT_TRUE(alone.contains(creator_property(QStringLiteral("pssummary"))));
    EXPECT_FALSE(alone.contains(creator_property(QStringLiteral("bureautool"))));
}

}  // namespace
}  // namespace inspection::inspection_report

// Drawing takes the fonts of a graphics platform: offscreen, without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
