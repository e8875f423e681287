// The inspection report's PDF made from figures in memory, as a window makes it, without the tool.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_figures.h"
#include "common/inspection_report/inspection_report.h"
#include "common/inspection_report/page_canvas.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/value_lists.h"
#include "support/pdf_text.h"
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

// Three kindergartens in every district with figures of a city's size, their per cents of change
// against the year before up to three digits before the point.
bureau::SummaryFigures city_of(bool earlier) {
    bureau::SummaryFigures figures(bureau::kindergarten_summary());
    for (int d = 0; d < form_districts().size(); ++d) {
        for (int k = 0; k < 3; ++k) {
            const auto varied = [&](int base, int step, int spread) {
                return QString::number(earlier ? base / 2 + step * ((d * 7 + k * 3) % 11)
                                               : base + spread * d + step * k);
            };
            Record record(kindergarten_field_count);
            field(record, kindergarten::district) = form_districts()[d];
            field(record, kindergarten::name) = QStringLiteral("幼儿园%1-%2").arg(d).arg(k);
            field(record, kindergarten::children) = varied(7000, 2411, 1733);
            field(record, kindergarten::classes) = varied(100, 29, 37);
            field(record, kindergarten::staff) = varied(300, 97, 71);
            field(record, kindergarten::teachers) = varied(200, 61, 43);
            field(record, kindergarten::verdicts.first + (d + k) % 3) = QStringLiteral("1");
            figures.add(record);
        }
    }
    return figures;
}

// The report written to a file in dir, for pdftotext.
QString written(const QByteArray& pdf, const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("报告.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    return path;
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

// A city's comparison with the year before keeps every header on one line: the columns hold their
// headers and figures within the page's width once their padding gives way.
TEST_F(InspectionReportPdf, TheComparisonKeepsItsHeadersOnOneLineWhereThePageHoldsThem) {
    const bureau::SummaryFigures now = city_of(false);
    const bureau::SummaryFigures earlier = city_of(true);
    const QTemporaryDir dir;
    const QString pdf = written(inspection_report_pdf({.now = now,
                                                       .year = 2026,
                                                       .date = QDate(2026, 6, 1),
                                                       .earlier = &earlier,
                                                       .earlier_year = 2025,
                                                       .creator = QStringLiteral("kgsummary")}),
                                dir);

    const QStringList lines = test_support::pdf_layout_text(pdf).split(QLatin1Char('\n'));
    const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QStringLiteral("增减率"));
    });
    ASSERT_NE(header, lines.end()) << lines.join('\n').toStdString();
    EXPECT_EQ(header->count(QStringLiteral("2025年")), 5) << header->toStdString();
    EXPECT_EQ(header->count(QStringLiteral("增减率")), 5) << header->toStdString();
    EXPECT_EQ(header->count(QRegularExpression(QStringLiteral("(^|\\s)增减(\\s|$)"))), 5)
        << header->toStdString();
    // The rows still show every change of the children, to the per cent.
    int rows = 0;
    for (const QString& line : lines) {
        if (line.contains(QRegularExpression(QStringLiteral("%(\\s+\\S+){3}%(\\s+\\S+){3}%")))) {
            ++rows;
        }
    }
    EXPECT_EQ(rows, form_districts().size() + 1) << "a row per district and the city";
}

// The first page holds the district table and both charts: the page is filled down to its foot
// rather than the verdicts' chart beginning a page of its own.
TEST_F(InspectionReportPdf, TheFirstPageIsFilledDownToItsFoot) {
    constexpr double page_height = 842;
    constexpr double foot = page_height - 15 * 72 / 25.4;
    const bureau::SummaryFigures now = city_of(false);
    const bureau::SummaryFigures earlier = city_of(true);
    for (const bureau::SummaryFigures* compared :
         {&earlier, static_cast<decltype(&earlier)>(nullptr)}) {
        SCOPED_TRACE(compared ? "compared" : "alone");
        const QTemporaryDir dir;
        const QString pdf = written(inspection_report_pdf({.now = now,
                                                           .year = 2026,
                                                           .date = QDate(2026, 6, 1),
                                                           .earlier = compared,
                                                           .earlier_year = 2025,
                                                           .creator = QStringLiteral("kgsummary")}),
                                    dir);

        const QString first = test_support::pdf_layout_text(pdf, 1);
        for (const char* section : {"一、各区县一览", "二、各区县幼儿数", "三、各区县年检结果"}) {
            EXPECT_TRUE(first.contains(QString::fromUtf8(section))) << section;
        }
        double lowest = 0;
        for (const test_support::PdfWord& word : test_support::pdf_words(pdf)) {
            if (word.page == 1 && word.box.bottom() < foot)
                lowest = std::max(lowest, word.box.bottom());
        }
        EXPECT_GT(lowest, 0.9 * foot) << "the text of the first page ends at " << lowest;
    }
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
