#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRect>
#include <QStringList>
#include <map>
#include <vector>

namespace inspection::ui {

// The numbered controls of a record panel or form, as the panel parts make them: the edit boxes
// 编辑框N and drop-downs 组合框N by their numbers, and the group boxes placed on the window.
class PanelControls {
public:
    QLineEdit* box(int number) const { return boxes_.at(number); }
    QComboBox* drop_down(int number) const { return drop_downs_.at(number); }
    const std::vector<QGroupBox*>& groups() const { return groups_; }

    QLineEdit* add_box(QWidget* group, int number, QRect rect);
    QComboBox* add_drop_down(QWidget* group, int number, QRect rect, const QStringList& items);
    // A group box placed on the window, among groups().
    void add_window_group(QGroupBox* group) { groups_.push_back(group); }

private:
    std::map<int, QLineEdit*> boxes_;
    std::map<int, QComboBox*> drop_downs_;
    std::vector<QGroupBox*> groups_;
};

}  // namespace inspection::ui
