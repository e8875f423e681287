/*
 * Runs the report command on small record files and reads the resulting PDF back with command-line
 * PDF tools. The fixture writes a summary of known records, a test may add an archive of 2021 to
 * compare with, and run_tool makes the PDF. Helpers then turn it into lines of words, word boxes
 * and rendered pixels, which are held against totals worked out by hand. Later tests replace the
 * fixture's summary with their own and check huge figures, an empty summary, the preschool variant
 * and refusals.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>

#include "bureautool/tool_run.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/text/date_text.h"
#include "support/linux_tool.h"
#include "support/pdf_text.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::exit_nothing;
using test_support::exit_ok;
using test_support::exit_usage;
using test_support::field;
using test_support::file_bytes;
using test_support::make_record_file;
using test_support::pdf_layout_text;
using test_support::pdf_words;
using test_support::PdfWord;
using test_support::Record;
using test_support::run_tool;
using test_support::TemporaryProgramDir;
using test_support::ToolRun;
using test_support::write_bytes;
using test_support::write_records;

// A non-zero exit is recorded as a failure without stopping the test, since a gtest ASSERT cannot
// be used in a function that returns a value. Callers still get whatever the program printed.
QString output_of(const QString& program, const QStringList& arguments) {
    const test_support::LinuxToolRun ran = test_support::run_linux_tool(program, arguments);
    EXPECT_EQ(ran.exit_code, 0) << program.toStdString();
    return QString::fromUtf8(ran.out);
}

// The words of every line that begins with name, in order.
std::vector<QStringList> lines_of(const QString& text, const QString& name) {
    std::vector<QStringList> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words =
            line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The first word must equal the name exactly, so a longer word that merely starts with it
        // does not count. The name itself is dropped: "甲区 2 42" gives {"2", "42"}, and a line
        // holding the name alone gives an empty list.
        if (!words.isEmpty() && words.front() == name) lines.push_back(words.mid(1));
    }
    return lines;
}

// The width and height in pixels of a PNG file, from its header.
std::pair<int, int> png_size(const QString& path) {
    const QByteArray bytes = file_bytes(path);
    // The eight signature bytes, the header chunk's length and its type take 16 bytes, and width
    // and height take four each, so 24 bytes are the least that hold both. Anything shorter or of
    // another format gives {0, 0}, which equals no real page size.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG")) return {0, 0};
    const auto number = [&](int at) {
        int value = 0;
        // PNG stores its numbers with the highest byte first. The bytes 0, 0, 2, 83 give 2 * 256 +
        // 83 = 595. The cast keeps a byte of 128 or more from counting as negative where char is
        // signed.
        for (int n = 0; n < 4; ++n) value = value * 256 + static_cast<unsigned char>(bytes[at + n]);
        return value;
    };
    return {number(16), number(20)};
}

// A page as pdftoppm renders it in grey, at four pixels a point.
class RenderedPage {
public:
    // Boxes from pdf_words are in points, so multiplying by this gives pixel positions. It also
    // sets the resolution asked of pdftoppm: 72 * 4 = 288 dots an inch.
    static constexpr double pixels_per_point = 4;

    RenderedPage(const QString& pdf, int page, const QString& dir) {
        // The page number is part of the name, so renderings of several pages can lie in one
        // directory. With -singlefile pdftoppm adds just the extension to this base, which is why
        // the file is then read as base + ".pgm".
        const QString base = QStringLiteral("%1/page%2").arg(dir).arg(page);
        output_of(QStringLiteral("pdftoppm"),
                  {"-gray", "-r", QString::number(72 * pixels_per_point), "-f",
                   QString::number(page), "-l", QString::number(page), "-singlefile", pdf, base});
        // A binary PGM: "P5", width, height and 255, each followed by one white space.
        const QByteArray bytes = file_bytes(base + ".pgm");
        // The header is far shorter than 40 bytes, so some pixel bytes may come along. They follow
        // the first three fields, which are the ones used, and so do no harm.
        const QList<QByteArray> header = bytes.left(40).simplified().split(' ');
        if (header.size() < 4 || header[0] != "P5") return;
        width_ = header[1].toInt();
        height_ = header[2].toInt();
        // One byte a pixel in grey, so the picture is the last width * height bytes of the file.
        // Counting from the end spares working out where the header stops.
        pixels_ = bytes.right(qsizetype{width_} * height_);
    }

    // False when the header could not be read, as the width then stays 0, or when the file does
    // not yield the pixels its header promises. Check it before relying on ink(), which answers
    // false for each pixel of an empty page.
    bool valid() const { return width_ > 0 && pixels_.size() == qsizetype{width_} * height_; }
    // Whether the pixel at x, y (pixels) is dark enough to be ink.
    bool ink(int x, int y) const {
        // A place outside the page counts as blank, so callers may scan a little past an edge. The
        // cast matters where char is signed: a white pixel, 255, would otherwise read as -1 and
        // pass for ink.
        return x >= 0 && y >= 0 && x < width_ && y < height_ &&
               static_cast<unsigned char>(pixels_[qsizetype{y} * width_ + x]) < 160;
    }

private:
    int width_ = 0;
    int height_ = 0;
    QByteArray pixels_;
};

// Every figure of the report shows whole on its page: within the margins, crossed by no rule of
// its table (a rule runs through a figure that reaches past its cell), inked from its first
// character on (a figure cut at its cell's edge shows nothing there), and clear of the words
// beside it.
void expect_figures_whole(const QString& pdf, const QString& dir) {
    constexpr double page_width = 595;
    // 15 millimetres in points: 15 * 72 / 25.4 is about 42.5. The checks below allow half a point
    // more on either side.
    constexpr double margin = 15 * 72 / 25.4;
    // Matches whole words such as "42", "-790" or "+5.7%". A dash standing for a missing
    // percentage and words mixed with text, such as "2021年", are passed over.
    static const QRegularExpression figure(QStringLiteral("^[+-]?\\d+(\\.\\d+)?%?$"));
    const std::vector<PdfWord> words = pdf_words(pdf);
    std::map<int, RenderedPage> pages;
    for (const PdfWord& word : words) {
        if (!figure.match(word.text).hasMatch()) continue;
        SCOPED_TRACE(QStringLiteral("%1 on page %2 at %3")
                         .arg(word.text)
                         .arg(word.page)
                         .arg(word.box.left())
                         .toStdString());
        EXPECT_GE(word.box.left(), margin - 0.5);
        EXPECT_LE(word.box.right(), page_width - margin + 0.5);
        // try_emplace builds the RenderedPage only when the page number is new, so pdftoppm runs
        // once a page rather than once a figure.
        const auto [at, added] = pages.try_emplace(word.page, pdf, word.page, dir);
        const RenderedPage& page = at->second;
        // This ends the helper, not the test that called it; gtest still marks that test as
        // failed.
        ASSERT_TRUE(page.valid());
        const double scale = RenderedPage::pixels_per_point;
        // Top and bottom are rounded inwards, so the rows scanned lie within the box, while left
        // and right are rounded outwards, so a rule touching the edge is still seen. A box from
        // 100.1 to 120.3 points across is scanned from pixel 400 to 482.
        const int top = static_cast<int>(std::ceil(word.box.top() * scale));
        const int bottom = static_cast<int>(std::floor(word.box.bottom() * scale));
        const int left = static_cast<int>(std::floor(word.box.left() * scale));
        const int right = static_cast<int>(std::ceil(word.box.right() * scale));
        // Where the first character ends, taking all characters as equally wide. A figure of 5
        // characters 30 points wide gets 30 * 4 / 5 = 24 columns. The size cannot be zero, because
        // the pattern asks for at least one digit.
        const int first_character =
            left + static_cast<int>(std::ceil(word.box.width() * scale / word.text.size()));
        int first_ink = 0;
        // Keeps the first column that is ink from top to bottom, so that a failure prints the
        // pixel where the rule stands.
        std::optional<int> rule;
        for (int x = left; x <= right; ++x) {
            int column_ink = 0;
            for (int y = top; y <= bottom; ++y) column_ink += page.ink(x, y) ? 1 : 0;
            // No glyph of a figure reaches from the top of the line to below its base line.
            if (column_ink == bottom - top + 1 && !rule) rule = x;
            if (x < first_character) first_ink += column_ink;
        }
        EXPECT_EQ(rule, std::nullopt) << "a rule runs through the figure";
        EXPECT_GE(first_ink, 3) << "the first character is not shown";
        for (const PdfWord& other : words) {
            // The word is told from the others by its address, not its text, so an equal figure
            // printed over it is still reported.
            if (&other == &word || other.page != word.page) continue;
            const QRectF overlap = other.box.intersected(word.box);
            // Both limits must be passed: boxes that merely touch at the side, or that reach
            // slightly into the line above or below, are accepted.
            EXPECT_FALSE(overlap.width() > 0.3 && overlap.height() > 0.5 * word.box.height())
                << "overlaps " << other.text.toStdString();
        }
    }
}

// The name is made from district and code, so records with different codes also differ in name.
Record kindergarten(const QString& district, const QString& code,
                    const std::map<int, QString>& figures) {
    return test_support::kindergarten_with(district, district + code, code, figures);
}

// The values are text, as in a record, so a test can pass "12.5" or a negative number. The verdict
// is an offset from the first verdict field: 0 is 合格, 1 基本合格 and 2 不合格. Without one no verdict
// field is set, and the report counts the record as 未年检.
std::map<int, QString> figures(const QString& children, const QString& classes,
                               const QString& staff, const QString& teachers,
                               std::optional<int> verdict = std::nullopt) {
    std::map<int, QString> figures = {{kindergarten::children, children},
                                      {kindergarten::classes, classes},
                                      {kindergarten::staff, staff},
                                      {kindergarten::teachers, teachers}};
    if (verdict) figures[kindergarten::verdicts.first + *verdict] = QStringLiteral("1");
    return figures;
}

// Each test gets a fresh program directory and a fresh output directory, so a test may overwrite
// the summary or damage it without affecting the others.
class ReportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 甲区 two, one qualified and one undecided, with 12.5 children truncated on adding;
        // 乙区 one not qualified; 己县 (己原区 in the statistics) one basically qualified; and one
        // of a district outside the list, counted for the whole city only.
        ASSERT_TRUE(
            write_records(program_.local_record_file(), program_.password(),
                          {kindergarten("甲区", "100000001", figures("30", "2", "10", "6", 0)),
                           kindergarten("甲区", "100000002", figures("12.5", "1", "5", "3")),
                           kindergarten("乙区", "200000001", figures("20", "1", "4", "2", 2)),
                           kindergarten("己县", "700000001", figures("7", "1", "3", "1", 1)),
                           kindergarten("外区", "900000001", figures("5", "1", "2", "1"))}));
    }

    // Puts --dir before the command, so that the tool works on the fixture's directory, and the
    // test's own arguments after it.
    QStringList report(const QStringList& arguments) const {
        return QStringList{"--dir", program_.path(), "report"} + arguments;
    }

    TemporaryProgramDir program_;
    // Reports go here, apart from the program directory, so its listing shows just what a run left
    // behind. QTemporaryDir deletes it with the fixture.
    QTemporaryDir out_;
};

TEST_F(ReportCommandTest, AnA4ReportShowsTheDistrictTotalsAsTheStatisticsComputeThem) {
    const QString pdf = out_.filePath("报告.pdf");
    // The contents before the run, compared again at the end: making a report must change neither
    // the summary nor the statistics file.
    const QByteArray summary_before = file_bytes(program_.local_record_file());
    const QByteArray statistics_before = file_bytes(program_.file("统计库.edb"));

    const ToolRun run = run_tool(report({pdf}));

    ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QString text = pdf_layout_text(pdf);
    for (const QString& shown :
         {QStringLiteral("%1年青岚市幼儿园年检情况报告").arg(QDate::currentDate().year()),
          QStringLiteral("报告日期：%1").arg(date_text(QDate::currentDate())),
          QStringLiteral("汇总共有 5 所幼儿园：合格 1，基本合格 1，不合格 1，未年检 2。"),
          QStringLiteral("注：全市一行含 1 条区县不在上表中的记录。"),
          QStringLiteral("各区县幼儿数"), QStringLiteral("各区县年检结果")}) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
    // Records, children, classes, staff, teachers, 合格, 基本合格, 不合格, 未年检.
    const std::map<QString, QStringList> rows = {
        {"甲区", {"2", "42", "3", "15", "9", "1", "0", "0", "1"}},
        {"乙区", {"1", "20", "1", "4", "2", "0", "0", "1", "0"}},
        {"己原区", {"1", "7", "1", "3", "1", "0", "1", "0", "0"}},
        {"市直", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"全市", {"5", "74", "6", "24", "13", "1", "1", "1", "2"}},
    };
    // 甲区 has 30 + 12 = 42 children, as 12.5 loses its fraction before it is added. The city has 42
    // + 20 + 7 + 5 = 74, the last 5 from the record of 外区, which has no row of its own. 市直 has no
    // records and still gets a row of zeros.
    for (const auto& [district, row] : rows) {
        const std::vector<QStringList> lines = lines_of(text, district);
        // Must stop the test here, since front() on an empty vector is undefined. Only the first
        // line that begins with the district is compared.
        ASSERT_FALSE(lines.empty()) << district.toStdString();
        EXPECT_EQ(lines.front(), row) << district.toStdString();
    }

    const QString fonts = output_of(QStringLiteral("pdffonts"), {pdf});
    // In a row of pdffonts the three yes/no columns are embedded, subset and Unicode map, followed
    // by the object's number and generation. The font must be embedded and mapped, while being a
    // subset is left open. One such row is enough.
    EXPECT_TRUE(fonts.contains(
        QRegularExpression(QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s+\\d+\\s+\\d+\\n"))))
        << "no embedded font with its text mapping:\n"
        << fonts.toStdString();
    // At one pixel a point the first page is A4's 595 by 842.
    const QString page = out_.filePath("page");
    output_of(QStringLiteral("pdftoppm"),
              {"-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, page});
    EXPECT_EQ(png_size(page + ".png"), std::make_pair(595, 842));

    EXPECT_EQ(file_bytes(program_.local_record_file()), summary_before);
    EXPECT_EQ(file_bytes(program_.file("统计库.edb")), statistics_before);
}

TEST_F(ReportCommandTest, ComparedWithAYearItTellsTheChangePerDistrict) {
    // The archive is named after 甲区 but also holds a record of 乙区, and the rows below expect that
    // one under 乙区: a record counts for the district written in it.
    ASSERT_TRUE(make_record_file(
        program_.file("历年数据/2021年甲区幼儿园汇总数据库.edb"), program_.password(),
        {kindergarten("甲区", "100000001", figures("40", "3", "15", "9")),
         kindergarten("乙区", "200000001", figures("25", "1", "4", "4"))}));
    const QString pdf = out_.filePath("对比.pdf");

    const ToolRun run = run_tool(report({"--compare", "2021", pdf}));

    ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    const QString text = pdf_layout_text(pdf);
    EXPECT_TRUE(text.contains("与2021年相比"));
    // 2021's figure, the change and the change in per cent of records, children, classes,
    // staff and teachers: a district's line of fifteen figures.
    const std::map<QString, QStringList> rows = {
        {"甲区",
         {"1", "+1", "+100.0%", "40", "+2", "+5.0%", "3", "0", "0.0%", "15", "0", "0.0%", "9", "0",
          "0.0%"}},
        {"乙区",
         {"1", "0", "0.0%", "25", "-5", "-20.0%", "1", "0", "0.0%", "4", "0", "0.0%", "4", "-2",
          "-50.0%"}},
        {"市直", {"0", "0", "—", "0", "0", "—", "0", "0", "—", "0", "0", "—", "0", "0", "—"}},
    };
    // For 甲区 the children go from 40 to 42, which is +2 and 2 / 40 = +5.0%. An unchanged figure
    // shows "0" and "0.0%" without a sign, and where 2021 had 0 a dash replaces the percentage, as
    // for 市直.
    for (const auto& [district, row] : rows) {
        std::vector<QStringList> changes;
        for (const QStringList& line : lines_of(text, district)) {
            // The district also begins a line of the totals table, which has nine figures. Taking
            // just the lines of fifteen leaves the comparison, and the check below wants exactly
            // one.
            if (line.size() == row.size()) changes.push_back(line);
        }
        EXPECT_EQ(changes, std::vector<QStringList>({row})) << district.toStdString();
    }
}

// A city of a million children and figures far larger: each table sizes its columns to what they
// hold, in smaller type and with headers on two lines where the page is too narrow, and no figure
// loses a digit or a sign.
TEST_F(ReportCommandTest, NoFigureOfTheReportIsCutHoweverLarge) {
    struct Case {
        const char* what;
        std::map<int, QString> now;
        std::map<int, QString> then;
        QStringList city_totals;  // records, children, classes, staff, teachers
        QStringList city_change;  // 2021, change and per cent of the same
    };
    // The values also probe rounding and signs. From 100001 to 99999 is -0.002 per cent, shown as
    // "-0.0%" with its sign kept. From 7654321 to -7654321 is -200.0%, and from 3 to 98765432101
    // gives a percentage of thirteen digits before the point.
    const Case cases[] = {
        {"a million children",
         {{kindergarten::children, "1271164"},
          {kindergarten::classes, "40210"},
          {kindergarten::staff, "165020"},
          {kindergarten::teachers, "99999"}},
         {{kindergarten::children, "1203072"},
          {kindergarten::classes, "41000"},
          {kindergarten::staff, "100000"},
          {kindergarten::teachers, "100001"}},
         {"1", "1271164", "40210", "165020", "99999"},
         {"1", "0", "0.0%", "1203072", "+68092", "+5.7%", "41000", "-790", "-1.9%", "100000",
          "+65020", "+65.0%", "100001", "-2", "-0.0%"}},
        {"figures of eleven digits",
         {{kindergarten::children, "98765432101"},
          {kindergarten::classes, "-7654321"},
          {kindergarten::staff, "12345678"},
          {kindergarten::teachers, "1"}},
         {{kindergarten::children, "3"},
          {kindergarten::classes, "7654321"},
          {kindergarten::staff, "0"},
          {kindergarten::teachers, "98765432"}},
         {"1", "98765432101", "-7654321", "12345678", "1"},
         {"1", "0", "0.0%", "3", "+98765432098", "+3292181069933.3%", "7654321", "-15308642",
          "-200.0%", "0", "+12345678", "—", "98765432", "-98765431", "-100.0%"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(write_records(program_.local_record_file(), program_.password(),
                                  {kindergarten("甲区", "100000001", test.now)}));
        const QString archive = program_.file("历年数据/2021年甲区幼儿园汇总数据库.edb");
        // Clears the archive of the case before, so each pass compares with its own figures. In
        // the first pass there is nothing to remove and the false it returns is ignored.
        QFile::remove(archive);
        ASSERT_TRUE(make_record_file(archive, program_.password(),
                                     {kindergarten("甲区", "100000001", test.then)}));
        // The position of the case in the array numbers the file, giving 大数0.pdf and 大数1.pdf. This
        // works because test is a reference into cases; a copy would have an unrelated address.
        const QString pdf = out_.filePath(QStringLiteral("大数%1.pdf").arg(&test - cases));

        const ToolRun run = run_tool(report({"--compare", "2021", pdf}));

        ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
        std::vector<QStringList> city;
        for (const QStringList& line : lines_of(pdf_layout_text(pdf), "全市")) {
            // Cuts a line to the fifteen figures of a comparison, dropping any words after them.
            // The shorter totals line passes unchanged.
            city.push_back(line.mid(0, qMin(line.size(), test.city_change.size())));
        }
        // The two lines must be the totals first and the comparison second, as the indexes below
        // rely on that order.
        ASSERT_EQ(city.size(), 2u);
        // The totals line goes on with the verdict counts, so just its first five figures are
        // compared.
        EXPECT_EQ(city[0].mid(0, test.city_totals.size()), test.city_totals);
        EXPECT_EQ(city[1], test.city_change);
        expect_figures_whole(pdf, out_.path());
    }
}

TEST_F(ReportCommandTest, AnEmptySummaryGivesAReportThatSaysSo) {
    // Having no records is not an error: the run ends with exit_ok, tells of it on standard output
    // and still writes a PDF, which carries the same message in place of the district table.
    ASSERT_TRUE(write_records(program_.local_record_file(), program_.password(), {}));
    const QString pdf = out_.filePath("空.pdf");

    const ToolRun run = run_tool(report({pdf}));

    ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("汇总数据文件中没有记录")) << run.out.toStdString();
    const QString text = pdf_layout_text(pdf);
    EXPECT_TRUE(text.contains("汇总数据文件中没有记录，没有可以统计的数据。"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("各区县一览"));
}

TEST(PreschoolReport, NamesTheProgramAndTotalsItsOwnFields) {
    // Preschool records have a field count of their own, so it is given to the directory, to the
    // record and to write_records alike. This is why the test does not use the fixture, whose
    // summary holds kindergartens.
    TemporaryProgramDir program(preschool_field_count);
    Record record(preschool_field_count);
    field(record, preschool::district) = "丙开发区";
    field(record, preschool::name) = "一班";
    field(record, preschool::children) = "33";
    field(record, preschool::verdicts.first) = "1";
    ASSERT_TRUE(write_records(program.local_record_file(), program.password(), {record},
                              preschool_field_count));
    QTemporaryDir out;
    const QString pdf = out.filePath("学前班.pdf");

    const ToolRun run = run_tool({"--dir", program.path(), "report", pdf});

    ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    const QString text = pdf_layout_text(pdf);
    EXPECT_TRUE(text.contains("青岚市学前班年检情况报告"));
    EXPECT_TRUE(text.contains("汇总共有 1 个学前班：合格 1，基本合格 0，不合格 0，未年检 0。"));
    ASSERT_FALSE(lines_of(text, "丙开发区").empty());
    // The first two figures of the row are the number of records and of children.
    EXPECT_EQ(lines_of(text, "丙开发区").front().mid(0, 2), QStringList({"1", "33"}));
}

// Every refusal: the exit code, a message naming what is wrong, and the report's path as it was.
TEST_F(ReportCommandTest, ARefusedReportLeavesThePathAsItWas) {
    const QString pdf = out_.filePath("旧.pdf");
    // An earlier report at the path lets the test see that a refused run neither empties nor
    // replaces it.
    write_bytes(pdf, "an earlier report");
    // The damaged summary has to stay last: its prepare step overwrites the fixture's summary,
    // which is not restored, and a case after it would meet that damage instead of its own fault.
    // Faulty arguments end with exit_usage; a missing archive, an unwritable path or an unreadable
    // summary with exit_nothing.
    const test_support::RefusalCase cases[] = {
        {"no archive of the year",
         [] {},
         {"--compare", "2017", pdf},
         exit_nothing,
         "没有2017年的存档"},
        {"a report in a missing folder",
         [] {},
         {out_.filePath("无/r.pdf")},
         exit_nothing,
         "报告文件无法写入"},
        {"another ending", [] {}, {out_.filePath("r.xls")}, exit_usage, "须以 .pdf 结尾"},
        {"no report", [] {}, {}, exit_usage, "需要一个报告文件"},
        {"a year that is not one",
         [] {},
         {"--compare", "今年", pdf},
         exit_usage,
         "年份须是四位数字"},
        {"a damaged summary",
         [&] { write_bytes(program_.local_record_file(), "not a record file"); },
         {pdf},
         exit_nothing,
         "汇总数据文件无法打开"},
    };
    for (const test_support::RefusalCase& test : cases) {
        SCOPED_TRACE(test.what);
        test.prepare();
        // Listed after prepare and before the run, so a difference can come from the tool alone.
        // It would show a partial or temporary file left beside the report.
        const QStringList before = test_support::directory_entries(out_.path());

        const ToolRun run = run_tool(report(test.arguments));

        EXPECT_EQ(run.exit_code, test.exit_code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(test.message))) << run.err.toStdString();
        EXPECT_EQ(file_bytes(pdf), "an earlier report");
        EXPECT_EQ(test_support::directory_entries(out_.path()), before);
    }
}

}  // namespace
}  // namespace inspection
