#pragma once

#include <QColor>
#include <QStringList>
#include <optional>

#include "common/ui/clock.h"
#include "common/ui/date_box.h"
#include "common/ui/panel_controls.h"

namespace inspection::ui {

// What kgfill's form and kgsummary's record panel make differently of the two groups they share.
struct KindergartenGroupsStyle {
    int first_area_box;  // the three area boxes are numbered on from here
    QString situation_title;  // 分组框2: "园所基本情况" in kgfill, "院所基本情况" in kgsummary
    QStringList nature_items;
    std::optional<QColor> caption_colour;  // none: the window's text colour
    int title_font_size;
};

// Builds the groups 分组框1 "幼儿园基础信息" and 分组框2 of a kindergarten record
// on parent, their captions in the controls' type; returns the date picker 日期框1.
DateBox* add_kindergarten_groups(PanelControls& controls, QWidget* parent, const Clock& clock,
                                 const KindergartenGroupsStyle& style);

}  // namespace inspection::ui
