#pragma once

namespace inspection::ui {

class SeasonWork;

// 数据检查: every finding of the record rules over the summary, listed in a window beside the main
// window, which shows the record of a finding opened with its box marked. The summary is checked
// on a worker while the window shows; an open window is checked again and raised. A summary that
// cannot be read is told, and a window that showed nothing closes.
void open_data_check(SeasonWork& work);

}  // namespace inspection::ui
