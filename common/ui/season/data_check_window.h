#pragma once

namespace inspection::ui {

class SeasonWork;

// 数据检查
void open_data_check(SeasonWork& work);

}  // namespace inspection::ui
