/*
 * Carries out the officer's commands on the summary of inspection records, from importing and
 * browsing to setting verdicts, exporting and totalling. The work on the files is left to the
 * browser and to the bureau and statistics functions; the code here fixes the order of the steps
 * and turns their results into dialogs. The commands share one engine, layout and browser, so the
 * files one command closes and the place it points the browser at are what the next one starts
 * from. A command that may have altered the summary calls summary_changed before it tells how it
 * ended.
 */
#include "common/ui/bureau_commands.h"

#include "common/bureau/summary_backup.h"
#include "common/bureau/summary_export.h"
#include "common/bureau/summary_import.h"
#include "common/bureau/verdict_history.h"
#include "common/bureau/verdict_texts.h"
#include "common/statistics/district_statistics.h"
#include "common/ui/common_texts.h"

namespace inspection::ui {

// Members are built in the order the class declares them, not the order written here; browser_
// takes engine_ and layout_, so those two belong ahead of it.
BureauCommands::BureauCommands(const QString& program_dir, const bureau::BureauProgram& program,
                               Dialogs& dialogs, const Clock& clock)
    : layout_(program_dir, program.kind.field_count),
      browser_(engine_, layout_, program.kind),
      program_(program),
      dialogs_(dialogs),
      clock_(clock) {}

// Clears the records only after a yes, a successful open and, when there are records, a successful
// backup. Every earlier exit leaves them as they are, and success is not announced.
void BureauCommands::offer_to_empty_summary() {
    if (dialogs_.message(QStringLiteral("是否清空以前的数据？"), QString(),
                         Buttons::yes_no_default_no) != Answer::yes) {
        return;
    }
    const OpenError error = layout_.open(engine_, layout_.base_record_file());
    if (error != OpenError::none) {
        dialogs_.tell(QStringLiteral("汇总数据文件无法打开，没有清空：") + describe(error));
        return;
    }
    // An empty summary has nothing to keep, and its copy would push out one that has.
    if (engine_.record_count() > 0 && !bureau::back_up_summary(engine_, layout_, clock_.now())) {
        // Closed before the dialog, so that the file is not held open while the message waits for
        // the officer.
        engine_.close_record_file();
        dialogs_.tell(
            QStringLiteral("汇总数据文件无法备份到备份文件夹，没有清空，其中原有的数据没有改变。"));
        return;
    }
    const bool cleared = engine_.clear_records();
    engine_.close_record_file();
    summary_changed();
    if (!cleared) {
        dialogs_.tell(QStringLiteral("汇总数据文件%1，没有清空，其中原有的数据没有改变。")
                          .arg(cannot_write_text(engine_.last_write_error())));
    }
}

// Imports the records of a chosen file into the summary. A file refused for its year ends the
// command before the import starts, with the browser left where it was.
void BureauCommands::import_file(const QString& path) {
    const bureau::BureauTexts& texts = program_.texts;
    if (!bureau::takes_file_of_year(program_, path, clock_.today().year())) {
        dialogs_.tell(texts.not_this_years_file);
        return;
    }
    const std::optional<bureau::ImportFailure> failure = bureau::import_records(
        engine_, layout_, program_.kind, path, [&](bureau::ImportedRecord record) {
            // A duplicate is always told, an added record only when the program has a text for it.
            if (record == bureau::ImportedRecord::duplicate) {
                dialogs_.tell(texts.duplicate);
            } else if (texts.added) {
                dialogs_.tell(*texts.added);
            }
        });
    // Done after a failure as well: when writing breaks off midway, the records imported before it
    // stay in the summary.
    browser_.point_at_summary_file();
    summary_changed();
    if (!failure) {
        if (texts.import_done) dialogs_.tell(*texts.import_done);
        return;
    }
    switch (failure->where) {
        case bureau::ImportFailure::Where::summary_file:
            dialogs_.tell(QStringLiteral("数据导入失败，汇总数据文件基础库.edb无法打开：") +
                          describe(failure->error));
            break;
        case bureau::ImportFailure::Where::chosen_file:
            dialogs_.tell(texts.chosen_file_refused + describe(failure->error));
            break;
        case bureau::ImportFailure::Where::writing:
            dialogs_.tell(QStringLiteral("数据导入中断：汇总数据文件%1。此前导入的记录已保存，"
                                         "其余记录没有导入。")
                              .arg(cannot_write_text(failure->write_error)));
            break;
    }
}

// Reads the record at the browser's position afresh and shows it, or clears the display and tells
// why there is none.
void BureauCommands::show_record(const RecordDisplay& display) {
    // Taken before the read, so that the message can name the file the record was sought in.
    const QString file = browser_.current_record_file();
    const bureau::DisplayedRecord displayed = browser_.read_record_at_position();
    if (displayed.fields) {
        display.show(*displayed.fields);
        return;
    }
    // No record to show: empty controls, never the record shown before.
    display.clear();
    dialogs_.tell(bureau::no_record_text(file, displayed));
}

// True only when a record was found. Showing it is left to the caller; the other results are told
// here.
bool BureauCommands::find(const QString& name_text, const QString& code_text) {
    switch (browser_.query(name_text, code_text)) {
        case bureau::QueryResult::found:
            return true;
        case bureau::QueryResult::not_found:
            dialogs_.tell(program_.texts.query_not_found);
            break;
        case bureau::QueryResult::unreadable:
            dialogs_.tell(QStringLiteral("汇总数据文件无法打开，不能查询！"));
            break;
    }
    return false;
}

// Asks only when the shown record is known to have no verdict. Any other state passes without a
// dialog, because the comparison is with false and not a plain test for true.
bool BureauCommands::may_leave_shown_record() {
    // A record that cannot be read again, or none shown, has nothing to remind of.
    return browser_.shown_record_has_verdict() != false ||
           dialogs_.message(QStringLiteral("该园还没有年检或年检结果没有保存，你确认暂时不年检？"),
                            QString(), Buttons::ok_cancel) == Answer::ok;
}

// False only when the officer chooses to stay on the record. At the first record the result is
// still true, so true means that leaving was allowed, not that the position moved.
bool BureauCommands::step_back() {
    if (!may_leave_shown_record()) return false;
    if (!browser_.step_back()) dialogs_.tell(QStringLiteral("已经是第一条记录了！"));
    return true;
}

// Returns as step_back does: true also at the last record, after the message.
bool BureauCommands::step_forward() {
    if (!may_leave_shown_record()) return false;
    if (!browser_.step_forward()) dialogs_.tell(QStringLiteral("已经是最后一条记录了！"));
    return true;
}

// Points the browser at the archive of a year. Without one the browser is not pointed elsewhere,
// but the record files have been closed all the same.
bool BureauCommands::find_year_archive(int year) {
    engine_.close_all_record_files();
    const std::optional<QString> archive = layout_.year_archive(year);
    if (!archive) {
        dialogs_.tell(no_data_found_text());
        return false;
    }
    browser_.point_at(*archive);
    return true;
}

// Stores the verdict chosen as item, which is an index into the program's confirmations, for the
// shown record. Only a stored verdict counts as a change of the summary.
void BureauCommands::store_verdict(int item, const RecordDisplay& display) {
    const bureau::BureauTexts& texts = program_.texts;
    // With three confirmations the items 0 to 2 are valid; -1 or 3 ends here, silently when the
    // program has no text for it.
    if (item < 0 || item >= int(texts.confirmations.size())) {
        if (texts.no_verdict_chosen) dialogs_.tell(*texts.no_verdict_chosen);
        return;
    }
    if (!browser_.shown()) {
        dialogs_.tell(texts.no_record_shown);
        return;
    }
    const bureau::VerdictOutcome outcome = browser_.write_verdict(item, clock_.now());
    switch (outcome.result) {
        case bureau::VerdictResult::stored:
            summary_changed();
            dialogs_.tell(texts.confirmations[std::size_t(item)]);
            return;
        case bureau::VerdictResult::verdict_changed:
        case bureau::VerdictResult::moved:
            // The officer decided on what is no longer there: show what is.
            browser_.point_at_shown_record();
            // Shown ahead of the message, which says that the saved data are now on display.
            show_record(display);
            dialogs_.tell(verdict_changed_text(outcome));
            return;
        case bureau::VerdictResult::history_failed:
            dialogs_.tell(bureau::verdict_history_unjoined_text(
                bureau::verdict_history_file(layout_), outcome.history_error));
            return;
        case bureau::VerdictResult::write_failed:
            dialogs_.tell(QStringLiteral("年检结果保存失败：数据文件%1，其中原有的数据没有改变。")
                              .arg(cannot_write_text(outcome.write_error)));
            return;
    }
}

// Words both refusals: an empty list of changes means the record is no longer the one shown,
// otherwise the changed verdicts are listed.
QString BureauCommands::verdict_changed_text(const bureau::VerdictOutcome& outcome) const {
    const QString unit = program_.inspection_report.record_unit;
    if (outcome.changed.empty()) {
        // mid(1) drops the first character of the unit, so a unit of two characters leaves its
        // second.
        return QStringLiteral(
                   "年检结果没有保存：在此期间汇总数据文件被改动过，这里已不是原来的%1。"
                   "现在显示的是保存的数据，请核对后再设定。")
            .arg(unit.mid(1));
    }
    // Both places are filled by one arg call, so a %2 that came in with the first text would not
    // be replaced by the second.
    return QStringLiteral(
               "年检结果没有保存：在您查看之后，%1的年检结果已被改动：%2。"
               "现在显示的是保存的数据，请核对后再设定。")
        .arg(unit.mid(1), bureau::changed_verdicts_text(outcome.changed, unit));
}

// Exports under the current year by the clock and tells the result, whether it succeeded or not.
void BureauCommands::export_summary_file() {
    dialogs_.tell(bureau::export_result_text(
        bureau::export_summary_file(engine_, layout_, program_, clock_.today().year())));
}

// Writes the workbook from the given source and tells the outcome itself; nothing is returned, so
// a caller cannot tell success from failure.
void BureauCommands::export_workbook(bureau::WorkbookSource source) {
    if (on_workbook_writing) on_workbook_writing(true);
    const bureau::WorkbookOutcome outcome =
        bureau::export_summary_workbook(engine_, layout_, program_, source);
    // Signalled before the dialog opens, so that the writing state has ended by the time the
    // officer reads the message.
    if (on_workbook_writing) on_workbook_writing(false);
    dialogs_.tell(outcome.result == bureau::WorkbookOutcome::Result::saved
                      ? program_.texts.workbook_saved
                      : bureau::workbook_failure_text(outcome));
}

void BureauCommands::export_summary_workbook() { export_workbook(bureau::WorkbookSource::summary); }

// The workbook is made from the stored statistics, so it is written only once they have been
// stored.
void BureauCommands::compute_district_statistics() {
    const statistics::StatisticsResult result =
        statistics::compute_district_statistics(engine_, layout_, program_.kind);
    if (result != statistics::StatisticsResult::stored) {
        dialogs_.tell(statistics::failure_text(result));
        return;
    }
    export_workbook(bureau::WorkbookSource::statistics);
    // Follows the workbook's own message even when that reports a failure, since the statistics
    // themselves are stored by then.
    dialogs_.tell(QStringLiteral("统计数据结束！"));
}

}  // namespace inspection::ui
