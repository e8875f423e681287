#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

#include "common/report/kindergarten_report.h"
#include "common/report/report_sheet.h"
#include "common/xls/workbook.h"

// Writing the largest report sheet, 65,000 rows of 50 text cells. xls_vs_xlwt.sh runs python's
// xlwt on the same sheet (same texts, see xlwt_peer.py) and compares.
namespace inspection {
namespace {

constexpr int rows = 65000;
constexpr int columns = 50;

// The same texts as xlwt_peer.py: unique numbers, a kindergarten name five times a row, and a
// flag column that is "1" or empty.
QString cell_text(int row, int column) {
    if (column % 10 == 1) return QStringLiteral("第%1幼儿园").arg(row);
    if (column % 10 == 6) return row % 2 ? QStringLiteral("1") : QString();
    return QString::number(row * columns + column);
}

// The texts, made once, outside the timed loops (the peer makes its texts beforehand too).
const std::vector<QString>& texts() {
    static const std::vector<QString> all = [] {
        std::vector<QString> t;
        t.reserve(std::size_t{rows} * columns);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) t.push_back(cell_text(r, c));
        }
        return t;
    }();
    return all;
}

QTemporaryDir& output_dir() {
    static QTemporaryDir dir;
    return dir;
}

void report_peak_memory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

xls::Workbook large_workbook() {
    const std::vector<QString>& all = texts();
    xls::Workbook book;
    book.add_sheet(QStringLiteral("表格1"));
    book.reserve_texts(all.size());
    xls::Worksheet& sheet = book.sheet(0);
    std::size_t i = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) sheet.write(r, c, all[i++]);
    }
    return book;
}

// Filling the sheet cell by cell and saving it (durably, through a temporary file and rename).
void write_large_sheet(benchmark::State& state) {
    texts();
    const QString path = output_dir().filePath(QStringLiteral("large.xls"));
    qint64 bytes = 0;
    for (auto _ : state) {
        xls::Workbook book = large_workbook();
        if (!book.save(path)) state.SkipWithError("save failed");
        bytes = QFile(path).size();
    }
    state.counters["file_mb"] = static_cast<double>(bytes) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * bytes);
    report_peak_memory(state);
}
BENCHMARK(write_large_sheet)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same sheet built in memory only: filling the cells and laying out the file's bytes.
void build_large_sheet_in_memory(benchmark::State& state) {
    texts();
    for (auto _ : state) {
        xls::Workbook book = large_workbook();
        benchmark::DoNotOptimize(book.file_bytes());
    }
    report_peak_memory(state);
}
BENCHMARK(build_large_sheet_in_memory)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same texts written the way the report procedures do it: each cell chosen by select_range
// and written with write_range.
void write_large_sheet_through_report_procedures(benchmark::State& state) {
    const std::vector<QString>& all = texts();
    const QString path = output_dir().filePath(QStringLiteral("report.xls"));
    for (auto _ : state) {
        xls::Spreadsheet sheet;
        report::write_record_rows(sheet, 0, columns, rows, [&](int record, int column) {
            return all[std::size_t(record - 1) * columns + std::size_t(column - 1)];
        });
        if (!sheet.save_workbook_as(path)) state.SkipWithError("save failed");
    }
    report_peak_memory(state);
}
BENCHMARK(write_large_sheet_through_report_procedures)->Unit(benchmark::kMillisecond)->MinTime(3);

// The floor: as many bytes as the large sheet's file, written with plain write calls of 64 KiB
// and flushed to disk like the workbook's save.
void plain_write_same_bytes(benchmark::State& state) {
    const QByteArray content = large_workbook().file_bytes();
    const QByteArray path = QFile::encodeName(output_dir().filePath(QStringLiteral("plain.bin")));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (qsizetype at = 0; at < content.size(); at += 65536) {
            const auto n = static_cast<size_t>(std::min<qsizetype>(65536, content.size() - at));
            if (::write(fd, content.constData() + at, n) != static_cast<ssize_t>(n)) {
                state.SkipWithError("write failed");
            }
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["file_mb"] = static_cast<double>(content.size()) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * content.size());
    report_peak_memory(state);
}
BENCHMARK(plain_write_same_bytes)->Unit(benchmark::kMillisecond)->MinTime(3);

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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
