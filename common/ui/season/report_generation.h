#pragma once

namespace inspection::ui {

class SeasonWork;

// 生成报告
void generate_report(SeasonWork& work);

}  // namespace inspection::ui
