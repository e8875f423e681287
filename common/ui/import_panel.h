#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

namespace inspection::ui {

// Where a window places its import panel; the prompt label's name differs between programs.
struct ImportPanelLayout {
    const char* prompt_name;
    QRect prompt;
    QRect path;
    QRect button;
};

// The import panel: the prompt "请选择导入的数据文件", the path box 编辑框35 and the button 按钮2
// "选择确定", in 19-pixel type, hidden at start.
class ImportPanel {
public:
    ImportPanel(QWidget* parent, const ImportPanelLayout& layout);

    QLineEdit* path() const { return path_; }
    QPushButton* choose_button() const { return choose_button_; }
    void set_visible(bool visible);

private:
    QLabel* prompt_;
    QLineEdit* path_;
    QPushButton* choose_button_;
};

}  // namespace inspection::ui
