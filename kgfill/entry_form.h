#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>
#include <map>
#include <vector>

#include "common/ui/clock.h"
#include "common/ui/date_box.h"

namespace inspection::kgfill {

// The entry panel: the group boxes 分组框1, 分组框2, 分组框3 (holding 分组框5) and 分组框6 with
// their labels, edit boxes 编辑框N, drop-downs 组合框N and the date picker 日期框1, each control
// named by its objectName. It only builds and hands out the controls; what they mean is the
// record form's business.
class EntryForm {
public:
    EntryForm(QWidget* parent, const ui::Clock& clock);

    QLineEdit* box(int number) const { return boxes_.at(number); }
    QComboBox* drop_down(int number) const { return drop_downs_.at(number); }
    QComboBox* district() const { return drop_down(1); }
    ui::DateBox* founding_date() const { return founding_date_; }
    // The four group boxes placed on the window; 分组框5 lies inside 分组框3.
    const std::vector<QGroupBox*>& groups() const { return groups_; }
    // The control the keyboard reaches last in the form.
    QWidget* last_in_focus_order() const { return box(34); }

private:
    QGroupBox* add_group(QWidget* parent, const char* name, const QString& title, QRect rect);
    QLineEdit* add_box(QWidget* group, int number, QRect rect);
    QComboBox* add_drop_down(QWidget* group, int number, QRect rect, const QStringList& items);
    void build_basic_information(QWidget* parent, const ui::Clock& clock);
    void build_kindergarten_situation(QWidget* parent);
    void build_staff(QWidget* parent);
    void build_fees_and_others(QWidget* parent);
    void set_focus_order();

    std::map<int, QLineEdit*> boxes_;
    std::map<int, QComboBox*> drop_downs_;
    ui::DateBox* founding_date_ = nullptr;
    std::vector<QGroupBox*> groups_;
};

}  // namespace inspection::kgfill
