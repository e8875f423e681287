#pragma once

namespace inspection::ui {

class SeasonWork;

// 批量导入
void open_batch_import(SeasonWork& work);

}  // namespace inspection::ui
