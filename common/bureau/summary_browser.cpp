/*
 * Moves through the summary file one record at a time, with detours into archives, and remembers
 * which record was shown last. A display reads the record at browse_position_ and stores its file,
 * number and verdict in shown_; the verdict methods reopen the file from shown_ rather than rely
 * on what the engine has open. A query or a step only changes the position, so the next display is
 * what brings the new record up.
 */
#include "common/bureau/summary_browser.h"

#include <QDir>
#include <algorithm>

#include "common/files/atomic_copy.h"
#include "common/record/field_range.h"
#include "common/record/value_lists.h"
#include "common/text/date_text.h"

namespace inspection::bureau {

QString no_record_text(const QString& file, const DisplayedRecord& displayed) {
    if (displayed.error != OpenError::none) {
        return QStringLiteral("无法读取数据文件 %1：%2")
            .arg(QDir::toNativeSeparators(file), describe(displayed.error));
    }
    return QStringLiteral("数据文件中没有记录，没有可显示的数据！");
}

SummaryBrowser::SummaryBrowser(RecordEngine& engine, const ProgramLayout& layout,
                               const RecordKind& kind)
    : engine_(engine),
      layout_(layout),
      kind_(kind),
      current_record_file_(layout.base_record_file()) {}

void SummaryBrowser::point_at_summary_file() { current_record_file_ = layout_.base_record_file(); }

DisplayedRecord SummaryBrowser::read_record_at_position() {
    // Copied first, because the next line overwrites the member. Resetting it before opening means
    // that even a failed display is followed by one of the summary file.
    const QString file = current_record_file_;
    point_at_summary_file();
    shown_.reset();
    DisplayedRecord displayed;
    // Files other than the summary file are archives from elsewhere: read-only and checked.
    const bool own = same_file(file, layout_.base_record_file());
    displayed.error = layout_.open(engine_, file, {}, own ? Trust::own : Trust::untrusted);
    browse_count_ = displayed.error == OpenError::none ? engine_.record_count() : 0;
    if (browse_count_ == 0) return displayed;

    // The initial position 0 reads record 1, and position 50 in a file of 20 reads record 20. For
    // an archive the clamped number is not kept, so the place in the summary file survives the
    // detour.
    const int number = std::clamp(browse_position_, 1, browse_count_);
    if (own) browse_position_ = number;
    if (!engine_.go_to_record(number)) return displayed;
    displayed.fields = engine_.read_record();
    const QStringList& fields = *displayed.fields;
    // Set only once the record has been read; every earlier return leaves shown_ empty, so that no
    // verdict can go to a record that was not displayed. Fields are numbered from 1, the list from
    // 0.
    shown_ = ShownRecord{
        file, verdict_target(kind_, number, [&fields](int n) { return fields.value(n - 1); })};
    return displayed;
}

bool SummaryBrowser::go_to_shown_record() {
    return shown_ && layout_.open(engine_, shown_->file) == OpenError::none &&
           engine_.go_to_record(shown_->target.record);
}

std::optional<bool> SummaryBrowser::shown_record_has_verdict() {
    if (!go_to_shown_record()) return std::nullopt;
    for (int n = kind_.verdicts.first; n <= kind_.verdicts.last; ++n) {
        if (!engine_.read_field(n).isEmpty()) return true;
    }
    return false;
}

VerdictOutcome SummaryBrowser::write_verdict(int item, const QDateTime& now) {
    if (!go_to_shown_record()) {
        VerdictOutcome unreachable;
        unreachable.result = VerdictResult::write_failed;
        return unreachable;
    }
    const VerdictOutcome outcome =
        store_verdicts(engine_, kind_, layout_, {shown_->target}, item, now.date(), now);
    // The target carries the verdict expected in the file, so it must follow what was just stored,
    // or the next write would be compared with the old one.
    if (outcome.result == VerdictResult::stored) {
        shown_->target.verdict = verdict_items().value(item);
        shown_->target.verdict_date = date_text(now.date());
    }
    return outcome;
}

void SummaryBrowser::point_at_shown_record() {
    if (shown_) current_record_file_ = shown_->file;
}

QueryResult SummaryBrowser::query(const QString& name_text, const QString& code_text) {
    if (layout_.open(engine_, layout_.base_record_file()) != OpenError::none) {
        return QueryResult::unreadable;
    }
    // A typed name takes precedence: the code is looked at only when the name is empty and the
    // kind has a code field.
    const bool found = name_text.isEmpty() && kind_.code
                           ? engine_.find_record(*kind_.code, code_text)
                           : engine_.find_record_containing(kind_.name, name_text);
    if (!found) {
        engine_.close_record_file();
        return QueryResult::not_found;
    }
    browse_position_ = engine_.current_record();
    return QueryResult::found;
}

bool SummaryBrowser::step_back() {
    if (browse_position_ <= 1) return false;
    --browse_position_;
    return true;
}

bool SummaryBrowser::step_forward() {
    if (browse_position_ >= browse_count_) return false;
    ++browse_position_;
    return true;
}

}  // namespace inspection::bureau
