#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "common/ui/clock.h"
#include "common/ui/date_box.h"
#include "common/ui/panel_controls.h"

namespace inspection::kgfill {

// The entry panel: the group boxes 分组框1, 分组框2, 分组框3 (holding 分组框5) and 分组框6 with
// their labels, edit boxes 编辑框N, drop-downs 组合框N and the date picker 日期框1, each control
// named by its objectName. It only builds and hands out the controls; what they mean is the
// record form's business.
class EntryForm {
public:
    EntryForm(QWidget* parent, const ui::Clock& clock);

    QLineEdit* box(int number) const { return controls_.box(number); }
    QComboBox* drop_down(int number) const { return controls_.drop_down(number); }
    QComboBox* district() const { return drop_down(1); }
    ui::DateBox* founding_date() const { return founding_date_; }
    // The four group boxes placed on the window; 分组框5 lies inside 分组框3.
    const std::vector<QGroupBox*>& groups() const { return controls_.groups(); }
    // The control the keyboard reaches last in the form.
    QWidget* last_in_focus_order() const { return box(34); }

private:
    QGroupBox* add_group(QWidget* parent, const char* name, const QString& title, QRect rect);
    void build_staff(QWidget* parent);
    void build_fees_and_others(QWidget* parent);
    void set_focus_order();

    ui::PanelControls controls_;
    ui::DateBox* founding_date_ = nullptr;
};

}  // namespace inspection::kgfill
