#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

#include "bench/plain_write.h"
#include "bench/process_usage.h"
#include "common/report/kindergarten_report.h"
#include "common/report/report_sheet.h"
#include "common/xls/workbook.h"

// Writing the largest report sheet, 65,000 rows of 50 text cells, with two kinds of texts.
// xls_vs_xlwt.sh runs python's xlwt on the same sheets (same texts, see xlwt_peer.py) and
// compares.
namespace inspection {
namespace {

constexpr int rows = 65000;
constexpr int columns = 50;

enum class Texts {
    // Nearly every text distinct (2.7 million): unique numbers, a name five times a row, a flag
    // column that is "1" or empty. The string table's worst case.
    distinct,
    // A summary of kindergarten records: districts, flag groups, dates and small figures that
    // repeat, names, codes, addresses and telephone numbers that do not (0.34 million distinct).
    report,
};

QString distinct_text(int row, int column) {
    if (column % 10 == 1) return QStringLiteral("第%1幼儿园").arg(row);
    if (column % 10 == 6) return row % 2 ? QStringLiteral("1") : QString();
    return QString::number(row * columns + column);
}

QString report_text(int r, int column) {
    static const std::array<QString, 11> districts{
        QStringLiteral("市直"),     QStringLiteral("甲区"),   QStringLiteral("乙区"),
        QStringLiteral("丙开发区"), QStringLiteral("丁特区"), QStringLiteral("戊市"),
        QStringLiteral("己县"),     QStringLiteral("庚县"),   QStringLiteral("辛县"),
        QStringLiteral("壬县"),     QStringLiteral("癸县")};
    static const QString surnames = QStringLiteral("张王李赵刘陈杨黄吴周");
    const int k = column + 1;
    if (k == 1) return districts[r % 11];
    if (k == 2) return QStringLiteral("第%1幼儿园").arg(r);
    if (k == 3) return QString::number(430000000 + r);
    if (k == 4 || k == 50) {
        return QStringLiteral("%1年%2月%3日").arg(2000 + r % 23).arg(r % 12 + 1).arg(r % 28 + 1);
    }
    if (k == 5) return QStringLiteral("教许字第%1号").arg(r);
    if (k >= 6 && k <= 8) return r % 3 == k - 6 ? QStringLiteral("1") : QString();
    if (k >= 9 && k <= 20) return r % 12 == k - 9 ? QStringLiteral("1") : QString();
    if (k >= 21 && k <= 23) return QString::number(500 + (r * k) % 5000);
    if (k == 43) return QStringLiteral("价字第%1号").arg(r % 200);
    if (k == 47) return QStringLiteral("人民路%1号").arg(r);
    if (k == 48) return QString(surnames[r % 10]) + surnames[(r / 10) % 10];
    if (k == 49) return QString::number(13800000000LL + r);
    return QString::number((r * k) % 300);
}

// The texts of one kind, made once, outside the timed loops (the peer makes its texts
// beforehand too).
const std::vector<QString>& texts(Texts kind) {
    static const auto make = [](Texts k) {
        std::vector<QString> t;
        t.reserve(std::size_t{rows} * columns);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                t.push_back(k == Texts::distinct ? distinct_text(r, c) : report_text(r, c));
            }
        }
        return t;
    };
    if (kind == Texts::distinct) {
        static const std::vector<QString> distinct = make(Texts::distinct);
        return distinct;
    }
    static const std::vector<QString> report = make(Texts::report);
    return report;
}

QTemporaryDir& output_dir() {
    static QTemporaryDir dir;
    return dir;
}

void report_peak_memory(benchmark::State& state) {
    state.counters["peak_rss_mb"] = static_cast<double>(bench::peak_memory_kib()) / 1024;
}

xls::Workbook large_workbook(Texts kind) {
    const std::vector<QString>& all = texts(kind);
    xls::Workbook book;
    book.add_sheet(QStringLiteral("表格1"));
    book.reserve_texts(all.size());
    xls::Worksheet& sheet = book.sheet(1);
    std::size_t i = 0;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) sheet.write(r, c, all[i++]);
    }
    return book;
}

// Filling the sheet cell by cell and saving it (durably, through a temporary file and rename).
void write_large_sheet(benchmark::State& state, Texts kind) {
    texts(kind);
    const QString path = output_dir().filePath(QStringLiteral("large.xls"));
    qint64 bytes = 0;
    for (auto _ : state) {
        xls::Workbook book = large_workbook(kind);
        if (!book.save(path)) state.SkipWithError("save failed");
        bytes = QFile(path).size();
    }
    state.counters["file_mb"] = static_cast<double>(bytes) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * bytes);
    report_peak_memory(state);
}
BENCHMARK_CAPTURE(write_large_sheet, distinct_texts, Texts::distinct)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(write_large_sheet, report_texts, Texts::report)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The same sheet built in memory only: filling the cells and laying out the file's bytes.
void build_large_sheet_in_memory(benchmark::State& state, Texts kind) {
    texts(kind);
    for (auto _ : state) {
        xls::Workbook book = large_workbook(kind);
        benchmark::DoNotOptimize(book.file_bytes());
    }
    report_peak_memory(state);
}
BENCHMARK_CAPTURE(build_large_sheet_in_memory, distinct_texts, Texts::distinct)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(build_large_sheet_in_memory, report_texts, Texts::report)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The report texts written the way the report procedures write them: each cell chosen by
// select_range and written with write_range.
void write_large_sheet_through_report_procedures(benchmark::State& state) {
    const std::vector<QString>& all = texts(Texts::report);
    const QString path = output_dir().filePath(QStringLiteral("report.xls"));
    for (auto _ : state) {
        xls::Spreadsheet sheet;
        // Column numbers in row 1, the records in rows 2 to 65,001.
        const bool written =
            report::write_record_rows(sheet, 1, columns, rows, [&](int record, int column) {
                return all[std::size_t(record - 1) * columns + std::size_t(column - 1)];
            });
        if (!written) state.SkipWithError("write_record_rows failed");
        if (!sheet.save_workbook_as(path)) state.SkipWithError("save failed");
    }
    report_peak_memory(state);
}
BENCHMARK(write_large_sheet_through_report_procedures)->Unit(benchmark::kMillisecond)->MinTime(3);

// The floor: as many bytes as the large sheet's file, written with plain write calls of 64 KiB
// and flushed to disk like the workbook's save.
void plain_write_same_bytes(benchmark::State& state, Texts kind) {
    const QByteArray content = large_workbook(kind).file_bytes();
    const QString path = output_dir().filePath(QStringLiteral("plain.bin"));
    for (auto _ : state) {
        if (!bench::write_plainly(path, content)) state.SkipWithError("write failed");
    }
    state.counters["file_mb"] = static_cast<double>(content.size()) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * content.size());
    report_peak_memory(state);
}
BENCHMARK_CAPTURE(plain_write_same_bytes, distinct_texts, Texts::distinct)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(plain_write_same_bytes, report_texts, Texts::report)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The kindergarten's own report: one record.
void write_kindergarten_report(benchmark::State& state) {
    QStringList fields;
    for (int k = 1; k <= report::kindergarten_column_count; ++k) fields << QString::number(k);
    const QString path = output_dir().filePath(QStringLiteral("kindergarten.xls"));
    for (auto _ : state) benchmark::DoNotOptimize(report::save_kindergarten_report(fields, path));
}
BENCHMARK(write_kindergarten_report)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
