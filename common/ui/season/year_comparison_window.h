#pragma once

namespace inspection::ui {

class SeasonWork;

// 年度对比
void open_year_comparison(SeasonWork& work);

}  // namespace inspection::ui
