#include "tools/bureautool/program_summary.h"

#include <QDir>
#include <QRegularExpression>

#include "common/bureau/summary_failure.h"
#include "common/settings/record_password.h"
#include "tools/bureautool/command_line.h"

namespace inspection::bureautool {

ProgramSummary open_program_summary(RecordEngine& engine, const QString& program_dir) {
    ProgramSummary summary;
    summary.path = QDir(program_dir).filePath(base_record_file_name.toString());
    const RecordKind* kind = nullptr;
    summary.error =
        open_either_kind(engine, summary.path, record_password(program_dir), Trust::own, kind);
    if (summary.error != OpenError::none) return summary;
    summary.program = bureau::program_for(*kind);
    if (!summary.program) {
        engine.close_all_record_files();
        summary.error = OpenError::wrong_layout;
        return summary;
    }
    summary.layout.emplace(program_dir, kind->field_count);
    return summary;
}

namespace {

// The figures of one record file, or why there are none, in a sentence for the console.
struct FiguresRead {
    std::optional<bureau::SummaryFigures> figures;
    QString path;
    QString error;
};

FiguresRead read_summary(RecordEngine& engine, const QString& program_dir,
                         ProgramSummary& summary) {
    summary = open_program_summary(engine, program_dir);
    FiguresRead read{.figures = std::nullopt, .path = summary.path, .error = {}};
    if (summary.error != OpenError::none) {
        read.error = bureau::summary_unopened_text(summary.path, summary.error);
        return read;
    }
    read.figures = bureau::read_summary_figures(engine, *summary.program);
    engine.close_all_record_files();
    if (!read.figures) read.error = bureau::summary_unread_text(summary.path);
    return read;
}

FiguresRead read_archive(RecordEngine& engine, const ProgramSummary& summary, int year) {
    FiguresRead read;
    const std::optional<QString> archive = summary.layout->year_archive(year);
    if (!archive) {
        read.error =
            QStringLiteral("历年数据中没有%1年的存档（%2）")
                .arg(year)
                .arg(summary.layout->in_archive_dir(QStringLiteral("%1年*.edb").arg(year)));
        return read;
    }
    read.path = *archive;
    if (const OpenError error = summary.layout->open_from_outside(engine, *archive);
        error != OpenError::none) {
        read.error =
            QStringLiteral("%1年的存档无法打开：%2：%3").arg(year).arg(*archive, describe(error));
        return read;
    }
    read.figures = bureau::read_summary_figures(engine, *summary.program);
    engine.close_all_record_files();
    if (!read.figures) {
        read.error = QStringLiteral("%1年的存档无法读取：%2：%3")
                         .arg(year)
                         .arg(*archive, describe(OpenError::unreadable));
    }
    return read;
}

}  // namespace

std::optional<SummaryYears> read_summary_years(const QString& program_dir,
                                               std::optional<int> year) {
    RecordEngine engine;
    ProgramSummary summary;
    FiguresRead now = read_summary(engine, program_dir, summary);
    if (!now.figures) {
        tell(now.error);
        return std::nullopt;
    }
    SummaryYears years{.now = std::move(*now.figures), .earlier = std::nullopt, .earlier_path = {}};
    if (year) {
        FiguresRead earlier = read_archive(engine, summary, *year);
        if (!earlier.figures) {
            tell(earlier.error);
            return std::nullopt;
        }
        years.earlier = std::move(earlier.figures);
        years.earlier_path = earlier.path;
    }
    return years;
}

std::optional<int> year_argument(const QString& text) {
    static const QRegularExpression four_digits(QStringLiteral("^[1-9][0-9]{3}$"));
    if (!four_digits.match(text).hasMatch()) return std::nullopt;
    return text.toInt();
}

}  // namespace inspection::bureautool
