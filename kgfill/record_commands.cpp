/*
 * Moves the record between the entry form, the slots and the record files, and decides at the
 * program's end whether the form is written back. The loading commands open a file, hand it to
 * show_opened_record and then call loaded, which resets what leave later asks about: the typed
 * changes, the archive year shown and the replaced-record flag. Saving writes to the local record
 * file whatever file the form was loaded from, so a saved archive becomes this year's record.
 */
#include "kgfill/record_commands.h"

#include <QCoreApplication>
#include <QDir>

#include "common/files/atomic_copy.h"
#include "common/record/kindergarten_fields.h"
#include "common/text/gbk_length.h"
#include "kgfill/record_form.h"

namespace inspection::kgfill {

namespace {

constexpr int code_length = 9;

// The questions of the program's end; 否 is the answer of Enter and Esc, and risks nothing.
const QString replace_with_archive_question = QStringLiteral(
    "窗口中是%1年的历年数据，没有改动过。\n要用它替换今年的数据吗？选“否”，"
    "今年的数据保持不变。");
const QString replace_imported_question = QStringLiteral(
    "本地数据已换成刚导入的数据，窗口中的还是导入前的数据。\n要用窗口中的数据替换导入的数据吗？"
    "选“否”，导入的数据保持不变。");
const QString leave_unsaved_question = QStringLiteral(
    "数据没有保存，刚才填写的内容退出后就会丢失。\n仍然退出吗？选“否”回到"
    "窗口，填写的内容都还在。");

// Replaces the contents of the current file by one record holding fields 1 to 50 from the
// slots; all of it or nothing is committed.
bool write_one_record(RecordEngine& engine, const RecordSlots& record_slots) {
    // Slots count from 1 and the list from 0, so slot n lands at index n - 1.
    QStringList fields;
    for (int n = 1; n <= kindergarten_field_count; ++n) fields << record_slots[n];
    RecordTransaction transaction(engine);
    // The chain stops at the first failure, so commit is reached only after both the clearing and
    // the append succeeded.
    return transaction.active() && engine.clear_records() && engine.append_record(fields) &&
           transaction.commit();
}

}  // namespace

// typed_changes_ connects to the controls the form has at this moment, so the form must be fully
// built before.
RecordCommands::RecordCommands(ProgramState& state, EntryForm& form, WindowPanels& panels,
                               ui::Dialogs& dialogs)
    : state_(state), form_(form), panels_(panels), dialogs_(dialogs), typed_changes_(form) {}

bool RecordCommands::save() {
    // Checked in the form before a file is opened, so a refusal here leaves the slots and the
    // engine untouched.
    if (gbk_length(box_text(form_, kindergarten::code)) != code_length) {
        dialogs_.tell(QStringLiteral("幼儿园编码填写错误，请仔细检查！"));
        return false;
    }
    RecordEngine& engine = state_.engine;
    const OpenError error = state_.open_local_record_file();
    if (error != OpenError::none) {
        dialogs_.tell(QStringLiteral("数据保存失败！") + describe(error));
        return false;
    }
    RecordSlots& record_slots = state_.record_slots;
    // The two required fields are checked in the slots, so the capture comes first; a refusal
    // below leaves the form's texts in them.
    capture_form(form_, record_slots);
    if (record_slots[kindergarten::legal_representative].isEmpty() ||
        record_slots[kindergarten::district].isEmpty()) {
        dialogs_.tell(QStringLiteral("你没有填报数据，不能保存！"));
        engine.close_all_record_files();
        return false;
    }
    if (!write_one_record(engine, record_slots)) {
        dialogs_.tell(QStringLiteral("数据保存失败！数据文件%1，其中原有的数据没有改变。")
                          .arg(cannot_write_text(engine.last_write_error())));
        return false;
    }
    // The form now shows the local record, whichever file it was loaded from.
    typed_changes_.forget();
    shown_archive_year_.reset();
    shows_replaced_record_ = false;
    dialogs_.tell(QStringLiteral("数据保存成功！"));
    return true;
}

void RecordCommands::view_data() {
    panels_.show_entry_panel(false);
    // The file is opened while the arguments are evaluated, before show_opened_record runs.
    // current_record_file stays as it was, so a later 修改数据 still opens the file chosen earlier.
    show_opened_record(state_.local_record_file(), state_.open_local_record_file());
    loaded(std::nullopt);
}

void RecordCommands::modify_data() {
    panels_.show_entry_panel(true);
    RecordEngine& engine = state_.engine;
    engine.close_all_record_files();
    const QString path = state_.current_record_file;
    if (path.isEmpty()) {
        clear_form(form_);
        loaded(std::nullopt);
        dialogs_.tell(QStringLiteral("没有可修改的数据文件，请先选择“数据填报”或查看历年数据。"));
        return;
    }
    // Any file but the local record file comes from outside: it is only read, after a check.
    const bool local = same_file(path, state_.local_record_file());
    const OpenError error =
        state_.layout.open(engine, path, {}, local ? Trust::own : Trust::untrusted);
    show_opened_record(path, error);
    // With a 2019 archive that opens and holds a record, loaded gets 2019; if it fails to open or
    // is empty, the form is blank and loaded gets no year, so leave does not offer to replace this
    // year's data with it.
    const bool archive_shown = !local && error == OpenError::none && engine.record_count() > 0;
    loaded(archive_shown ? state_.current_archive_year : std::nullopt);
}

void RecordCommands::fill_in_data() {
    panels_.show_entry_panel(true);
    state_.current_record_file = state_.local_record_file();
    state_.current_archive_year.reset();
    modify_data();
}

void RecordCommands::exit_system() {
    if (leave()) QCoreApplication::exit(0);
}

bool RecordCommands::may_close_window() { return !typed_changes_.any() || leave(); }

bool RecordCommands::leave() {
    dialogs_.tell(QStringLiteral("请保存数据后退出！"));
    const bool typed = typed_changes_.any();
    if (shows_replaced_record_ && !asked_yes(replace_imported_question)) return true;
    if (shown_archive_year_ && !typed &&
        !asked_yes(replace_with_archive_question.arg(*shown_archive_year_))) {
        return true;
    }
    // The save is tried even when nothing was typed, and its refusal then loses nothing: a blank
    // form fails the code check, typed is false, and the program may end.
    if (save() || !typed) return true;
    return asked_yes(leave_unsaved_question);
}

bool RecordCommands::asked_yes(const QString& question) {
    // Any answer other than yes counts as 否.
    return dialogs_.message(question, QString(), ui::Buttons::yes_no_default_no) == ui::Answer::yes;
}

// Call this after the form has been filled, so that change marks set during the filling are
// forgotten too.
void RecordCommands::loaded(std::optional<int> archive_year) {
    typed_changes_.forget();
    shown_archive_year_ = archive_year;
    shows_replaced_record_ = false;
}

void RecordCommands::local_record_replaced() {
    // What was typed belonged to the record the import replaced; a blank form replaces nothing,
    // and 退出系统 refuses to save it as it always did.
    typed_changes_.forget();
    shown_archive_year_.reset();
    // The form is not reloaded here, so the flag holds until the next load or successful save
    // clears it.
    shows_replaced_record_ = !box_text(form_, kindergarten::code).isEmpty() ||
                             !box_text(form_, kindergarten::name).isEmpty();
}

// Works on the result of an open the caller has already made; path serves only the message.
void RecordCommands::show_opened_record(const QString& path, OpenError error) {
    if (error != OpenError::none) {
        clear_form(form_);
        dialogs_.tell(QStringLiteral("无法读取数据文件 %1：%2")
                          .arg(QDir::toNativeSeparators(path), describe(error)));
        return;
    }
    if (state_.engine.record_count() == 0) {
        clear_form(form_);
        return;
    }
    load_record_into_form(state_.engine, form_);
}

}  // namespace inspection::kgfill
