#pragma once

namespace inspection::ui {

// An edit box 编辑框<box> of a record form or panel and the field it carries.
struct BoxField {
    int box;
    int field;
};

}  // namespace inspection::ui
