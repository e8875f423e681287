#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace inspection::kgsummary {

// The query panel 分组框7 "幼儿园查询": a prompt, the name box 编辑框36, the code box 编辑框37
// and the button 按钮1 "确定" between them. Built hidden.
class QueryPanel {
public:
    explicit QueryPanel(QWidget* parent);

    QLineEdit* name_box() const { return name_box_; }
    QLineEdit* code_box() const { return code_box_; }
    QPushButton* find_button() const { return find_button_; }
    QGroupBox* group() const { return group_; }

private:
    QGroupBox* group_;
    QLineEdit* name_box_;
    QLineEdit* code_box_;
    QPushButton* find_button_;
};

}  // namespace inspection::kgsummary
