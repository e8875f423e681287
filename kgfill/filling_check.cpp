/*
 * Finds broken rules and unusual changes in the record on the form and lists them. check_filling
 * lays the form's contents over a copy of the kept slots, fetches the earlier record of the same
 * code and gives both to filling_findings. The results fill one list window, reused while it
 * exists. Each row carries its field number, by which a click finds the way back to the control.
 */
#include "kgfill/filling_check.h"

#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/analysis/year_changes.h"
#include "common/record/record_kind.h"
#include "kgfill/record_form.h"

namespace inspection::kgfill {

namespace {

// The control of the form that shows a field; none for a field the form has no control for.
QWidget* control_of(const EntryForm& form, int field) {
    // The district sits in a drop-down, so it is answered before box_of, whose 0 means that no
    // edit box shows the field.
    if (field == kindergarten::district) return form.district();
    const int box = box_of(field);
    return box == 0 ? nullptr : form.box(box);
}

}  // namespace

std::vector<FillingFinding> filling_findings(const RecordSlots& record,
                                             const std::optional<QStringList>& last_year) {
    const RecordKind& kind = kindergarten_kind();
    // Field numbers start at 1. A number outside the record reads as empty text instead of
    // reaching past the slots.
    const FieldText now = [&record](int n) {
        return n >= 1 && n <= kindergarten_field_count ? record[n] : QString();
    };
    std::vector<FillingFinding> findings;
    for (const RecordProblem& problem : record_problems(kind, now)) {
        findings.push_back({problem.field, field_caption(kind, problem.field),
                            QString::fromUtf8(problem.problem)});
    }
    // Without an earlier record the broken rules are still reported; only the comparison is left
    // out.
    if (!last_year) return findings;
    // Field n is at index n - 1, so field 1 is value(0). QStringList::value gives an empty string
    // for an index outside the list, so a short archived record reads as blank fields.
    const FieldText then = [&last_year](int n) { return last_year->value(n - 1); };
    for (const analysis::YearChange& change : analysis::year_changes(kind, now, then)) {
        findings.push_back({change.field, field_caption(kind, change.field), change.text});
    }
    return findings;
}

FillingCheck::FillingCheck(ProgramState& state, EntryForm& form, ui::Dialogs& dialogs,
                           const ui::Clock& clock, QWidget* window)
    : state_(state), form_(form), dialogs_(dialogs), clock_(clock), window_(window) {}

void FillingCheck::check_filling() {
    // The first group box stands for the whole form: while it is hidden there is nothing on show
    // to check.
    if (!form_.groups().front()->isVisible()) {
        dialogs_.tell(QStringLiteral("窗口中没有正在填报的数据。请先选择“数据填报”或“修改数据”。"));
        return;
    }
    // What the form shows, over the record kept: fields the form has no box for keep their text.
    RecordSlots shown = state_.record_slots;
    // Captures into the copy, so a check leaves the slots in ProgramState as they were.
    capture_form(form_, shown);
    const std::vector<FillingFinding> findings =
        filling_findings(shown, last_years_record(shown[kindergarten::code].trimmed()));
    if (findings.empty()) {
        // A list left from an earlier check would still show problems that are now solved.
        if (list_) list_->close();
        dialogs_.tell(QStringLiteral("未发现问题。"));
        return;
    }
    show_findings(findings);
}

std::optional<QStringList> FillingCheck::last_years_record(const QString& code) {
    const ProgramLayout& layout = state_.layout;
    // The archive need not be from the year just before: in 2023, with archives for 2020 and 2021
    // only, the one for 2021 is compared.
    const std::optional<QString> archive = layout.latest_year_archive_before(clock_.today().year());
    if (!archive) return std::nullopt;
    // A separate engine, so that reading the archive does not disturb the one in ProgramState.
    RecordEngine engine;
    const OpenError error = layout.open_from_outside(engine, *archive);
    std::optional<std::vector<QStringList>> records;
    if (error == OpenError::none) records = engine.read_all_records();
    engine.close_all_record_files();
    // Empty after either failure, opening or reading. If the file opened but its records could not
    // be read, error is still none, so the message below puts unreadable in its place.
    if (!records) {
        dialogs_.tell(QStringLiteral("历年数据中的 %1 无法读取：%2只检查了本年的数据。")
                          .arg(QDir::toNativeSeparators(*archive),
                               describe(error == OpenError::none ? OpenError::unreadable : error)));
        return std::nullopt;
    }
    for (const QStringList& record : *records) {
        // Codes are compared as text with outer spaces removed on both sides: " 0123" matches
        // "0123", but "123" does not. The first match wins.
        if (record.value(kindergarten::code - 1).trimmed() == code) return record;
    }
    return std::nullopt;
}

void FillingCheck::show_findings(const std::vector<FillingFinding>& findings) {
    // The window deletes itself when closed, which sets the QPointer to null, so the next check
    // builds a new one. Otherwise the existing window is refilled.
    if (!list_) {
        // Qt::Window makes it a window of its own, while the main window as parent still owns it.
        auto* list = new QWidget(window_, Qt::Window);
        list->setObjectName(QStringLiteral("填报检查"));
        list->setWindowTitle(QStringLiteral("填报检查"));
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->resize(560, 320);
        auto* table = new QTableWidget(0, 2, list);
        table->setObjectName(QStringLiteral("问题表"));
        table->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("问题")});
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->verticalHeader()->setVisible(false);
        table->horizontalHeader()->setStretchLastSection(true);
        auto* layout = new QVBoxLayout(list);
        layout->addWidget(table);
        // A line leads to its box: the focus goes there, in the main window.
        QObject::connect(table, &QTableWidget::cellClicked, list, [this, table](int row, int) {
            // The field number is stored in the caption cell, so column 0 is read whichever column
            // was clicked.
            const int field = table->item(row, 0)->data(Qt::UserRole).toInt();
            QWidget* control = control_of(form_, field);
            if (!control) return;
            // The list is a separate window: without activating the main window, the keyboard
            // would stay in the list. The focus change then makes FormScroller bring the control
            // into view.
            window_->activateWindow();
            control->setFocus(Qt::OtherFocusReason);
        });
        list_ = list;
    }
    auto* table = list_->findChild<QTableWidget*>(QStringLiteral("问题表"));
    // Sets the exact number of rows, so going from five findings to two drops the last three. The
    // loop below replaces the items of the rows that remain, and the table owns them.
    table->setRowCount(int(findings.size()));
    for (int row = 0; row < int(findings.size()); ++row) {
        const FillingFinding& finding = findings[std::size_t(row)];
        auto* caption = new QTableWidgetItem(finding.caption);
        caption->setData(Qt::UserRole, finding.field);
        table->setItem(row, 0, caption);
        table->setItem(row, 1, new QTableWidgetItem(finding.problem));
    }
    table->resizeColumnToContents(0);
    list_->show();
    list_->raise();
}

}  // namespace inspection::kgfill
