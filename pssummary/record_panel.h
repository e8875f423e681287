#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "common/ui/clock.h"
#include "common/ui/date_box.h"
#include "common/ui/panel_controls.h"

namespace inspection::pssummary {

// The record panel, where a display shows one preschool class read-only: the group boxes
// 分组框1, 分组框2 and 分组框6 with their labels, the edit boxes 编辑框1 to 编辑框17, the
// drop-downs 组合框1 to 组合框4, the date picker 日期框1, the buttons 按钮4 上一个, 按钮5 下一个
// and 按钮6 保  存, and 分组框2's progress label 标签42. Every control is named by its
// objectName. Built hidden, with 按钮6 and 标签42 hidden too.
class RecordPanel {
public:
    RecordPanel(QWidget* parent, const ui::Clock& clock);

    QLineEdit* box(int number) const { return controls_.box(number); }
    QComboBox* drop_down(int number) const { return controls_.drop_down(number); }
    ui::DateBox* opening_date() const { return opening_date_; }
    QPushButton* previous_button() const { return previous_button_; }
    QPushButton* next_button() const { return next_button_; }
    QPushButton* save_button() const { return save_button_; }
    // Shown only while its group 分组框2 shows, above the group's top edge.
    QLabel* progress_label() const { return progress_label_; }
    // 分组框1, 分组框2 and 分组框6.
    const std::vector<QGroupBox*>& groups() const { return controls_.groups(); }

private:
    void build_basic_information(QWidget* parent, const ui::Clock& clock);
    void build_size(QWidget* parent);
    void build_resources(QWidget* parent);

    ui::PanelControls controls_;
    ui::DateBox* opening_date_ = nullptr;
    QPushButton* previous_button_ = nullptr;
    QPushButton* next_button_ = nullptr;
    QPushButton* save_button_ = nullptr;
    QLabel* progress_label_ = nullptr;
};

}  // namespace inspection::pssummary
