#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "common/ui/clock.h"
#include "common/ui/date_box.h"
#include "common/ui/panel_controls.h"

namespace inspection::kgsummary {

// The record panel, where a display shows one kindergarten read-only: the group boxes 分组框1,
// 分组框2, 分组框3 (holding 分组框5) and 分组框6 with their labels, edit boxes 编辑框N, drop-downs
// 组合框N, the date picker 日期框1 and, in 分组框6, the buttons 按钮3 下一个, 按钮4 上一个 and
// 按钮5 确  认. Every control is named by its objectName. Built hidden, with 按钮5 hidden too.
class RecordPanel {
public:
    RecordPanel(QWidget* parent, const ui::Clock& clock);

    QLineEdit* box(int number) const { return controls_.box(number); }
    QComboBox* drop_down(int number) const { return controls_.drop_down(number); }
    ui::DateBox* founding_date() const { return founding_date_; }
    QPushButton* next_button() const { return next_button_; }
    QPushButton* previous_button() const { return previous_button_; }
    QPushButton* confirm_button() const { return confirm_button_; }
    // The four group boxes placed on the window; 分组框5 lies inside 分组框3.
    const std::vector<QGroupBox*>& groups() const { return controls_.groups(); }
    // Puts 下一个 at left 80 and 上一个 at left 150 of 分组框6: 下一个 stands left of 上一个.
    void place_step_buttons();

private:
    void build_staff(QWidget* parent);
    void build_fees_and_others(QWidget* parent);
    void set_focus_order();

    ui::PanelControls controls_;
    ui::DateBox* founding_date_ = nullptr;
    QPushButton* next_button_ = nullptr;
    QPushButton* previous_button_ = nullptr;
    QPushButton* confirm_button_ = nullptr;
};

}  // namespace inspection::kgsummary
