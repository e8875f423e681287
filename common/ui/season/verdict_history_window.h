#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "common/bureau/verdict_history.h"
#include "common/ui/season/background_reading.h"
#include "common/ui/season/result_table_model.h"
#include "common/ui/season/season_work.h"

namespace inspection::ui {

// 年检记录: every verdict given in the program directory, newest first, filtered by district, by a
// text of the name or code and by the days on which they were given. It reads the history again
// whenever the summary changes, as every verdict does.
class VerdictHistoryWindow : public QWidget {
public:
    explicit VerdictHistoryWindow(SeasonWork& work);

    // Reads the history on a worker and shows it, keeping the filters; the reason is told when
    // it cannot be read.
    void refresh();

private:
    // The history read, with its table and districts, made on the reading's worker.
    struct History {
        bureau::VerdictHistoryRead read;
        analysis::ResultTable table;
        QStringList districts;
    };
    static History read_history(const ProgramLayout& layout, const RecordKind& kind);
    void show_history(History history);
    void apply_filters();

    SeasonWork& work_;
    std::vector<bureau::VerdictEntry> entries_;
    ResultTableModel* model_;
    ResultSortFilter* sorted_;
    QLineEdit* text_;
    QComboBox* district_;
    QCheckBox* by_day_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLabel* count_;
    BackgroundReading<History> reading_{this};
    bool shown_ = false;  // the history, once read
};

// 年检记录
void open_verdict_history(SeasonWork& work);

}  // namespace inspection::ui
