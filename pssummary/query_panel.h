#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace inspection::pssummary {

// The query panel 分组框7 "学前班查询": the prompt 标签20, the caption 标签19, the query box
// 编辑框36 and the button 按钮3 "确定". Built hidden.
class QueryPanel {
public:
    explicit QueryPanel(QWidget* parent);

    QLineEdit* name_box() const { return name_box_; }
    QPushButton* find_button() const { return find_button_; }
    QGroupBox* group() const { return group_; }

private:
    QGroupBox* group_;
    QLineEdit* name_box_;
    QPushButton* find_button_;
};

}  // namespace inspection::pssummary
