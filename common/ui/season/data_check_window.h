#pragma once

namespace inspection::ui {

class SeasonWork;

// 数据检查: every finding of the record rules over the summary, listed in a window beside the main
// window, which shows the record of a finding opened with its box marked. An open window is
// checked again and raised; a summary that cannot be read is told, and no window opens.
void open_data_check(SeasonWork& work);

}  // namespace inspection::ui
