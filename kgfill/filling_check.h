#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgfill/entry_form.h"
#include "kgfill/program_state.h"

namespace inspection::kgfill {

// One line of 填报检查: the field it is about, its caption in the form and the problem.
struct FillingFinding {
    int field;
    QString caption;
    QString problem;
};

// Every rule the record breaks, then its figures that moved unusually since last year's record
// (none without one).
std::vector<FillingFinding> filling_findings(const RecordSlots& record,
                                             const std::optional<QStringList>& last_year);

// 填报检查: every rule of the record on what the form shows now, and the changes since the
// kindergarten's own latest archive before this year, listed in a window beside the form; a
// click on a line puts the focus in that box. Nothing is written.
class FillingCheck {
public:
    FillingCheck(ProgramState& state, EntryForm& form, ui::Dialogs& dialogs, const ui::Clock& clock,
                 QWidget* window);

    void check_filling();

private:
    // Last year's record of the code the form shows, from the latest archive before this year;
    // nothing when there is no archive, or it holds no record of that code. An archive that
    // cannot be read is told, and the check goes on without it.
    std::optional<QStringList> last_years_record(const QString& code);
    void show_findings(const std::vector<FillingFinding>& findings);

    ProgramState& state_;
    EntryForm& form_;
    ui::Dialogs& dialogs_;
    const ui::Clock& clock_;
    QWidget* window_;
    QPointer<QWidget> list_;
};

}  // namespace inspection::kgfill
