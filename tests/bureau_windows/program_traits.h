#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "common/record/field_range.h"
#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "support/record_files.h"

namespace inspection::bureau_windows {

using test_support::Record;

// What a test needs to know of one bureau program to drive its window as a user does: how the
// window and the records are made, and the fields, control names and texts in which kgsummary
// and pssummary differ. Everything else the tests of both programs say once.
struct ProgramTraits {
    // "kgsummary" or "pssummary": names the runs of a test.
    const char* name;
    std::unique_ptr<QMainWindow> (*make_window)(const QString& program_dir, ui::Dialogs& dialogs,
                                                ui::Clock& clock);

    // The records.
    int field_count;
    // The layout of the other bureau program's records: a file of it is refused on import.
    int other_field_count;
    // Whether the program directory also holds an empty statistics file 统计库.edb.
    bool statistics_file;
    struct Fields {
        int district;
        int name;
        // The field that tells two records apart on import: a kindergarten's code, a class's
        // name.
        int key;
        int date;  // founding or opening date
        int children;
        FieldRange verdicts;
        int verdict_date;
    } fields;
    // A kindergarten or class with a name in a district, every other field empty. Classes have
    // no code and ignore it.
    Record (*unit)(const QString& name, const QString& code, const QString& district);
    // A record with a text "值<n>" of its own in every field n but the flag groups, in each of
    // which one flag is set (the verdict 基本合格); a district outside the drop-down's list and
    // the date 2010年9月1日.
    Record (*full_record)();
    QString noun;        // 幼儿园, 学前班
    QString short_noun;  // 园, 班: the end of short names such as 甲园

    // The record panel: its groups, nested ones included; which edit box shows which field; the
    // boxes no field fills; the drop-downs and the text each shows for full_record (nothing for
    // no choice).
    QStringList record_groups;
    std::vector<std::pair<QString, int>> box_fields;
    QStringList unused_boxes;
    // The fields of figures: counts and areas. Their boxes and the unused ones are boxes of
    // figures.
    FieldRange figures;
    std::vector<std::pair<QString, QString>> full_record_choices;

    // The controls whose names differ.
    QString verdict_box;
    QString verdict_button;
    QString next_button;
    QString previous_button;
    QString query_button;
    QString import_caption;

    // Which controls take input. Browsing shows the record read-only, but for the verdict where
    // browse_offers_verdict and, once a query has run, the controls editable after a query.
    // 年检操作 offers the verdict, the step buttons and the controls editable in verdict mode.
    bool browse_offers_verdict;
    QStringList read_only_in_browse;
    QStringList editable_after_query;
    QStringList read_only_in_verdict_mode;
    QStringList editable_in_verdict_mode;

    // Texts that differ. An import tells of each record added (added_each) or once at its end
    // (imported_once); the other is empty. The verdict is confirmed with verdict_saved, %1 the
    // item; a save without a choice says verdict_not_chosen, where it says anything.
    QString added_each;
    QString imported_once;
    QString duplicate;
    QString not_found;
    QString verdict_saved;
    QString verdict_not_chosen;
    QString nothing_shown;
    QString export_name;  // %1 the year, %2 the first record's district
    QString year_item;    // %1 the year
    QString year_menu;    // the menu or submenu that holds the year items

    // Whether a year without archive closes the window's panels (else the shown record stays).
    bool failed_year_lookup_hides_window;
};

// The controls kind<first> to kind<last>, such as 编辑框1 to 编辑框34.
inline QStringList numbered_controls(QStringView kind, int first, int last) {
    QStringList names;
    for (int n = first; n <= last; ++n) names << kind.toString() + QString::number(n);
    return names;
}

// Makes a program's main window, for make_window.
template <typename Window>
std::unique_ptr<QMainWindow> make_window(const QString& program_dir, ui::Dialogs& dialogs,
                                         ui::Clock& clock) {
    return std::make_unique<Window>(program_dir, dialogs, clock);
}

inline void PrintTo(const ProgramTraits* program, std::ostream* out) { *out << program->name; }

}  // namespace inspection::bureau_windows
