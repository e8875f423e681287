#pragma once

namespace inspection::ui {

class SeasonWork;

// 上报情况
void open_report_status(SeasonWork& work);

}  // namespace inspection::ui
