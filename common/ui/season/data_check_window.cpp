#include "common/ui/season/data_check_window.h"

#include "common/ui/season/season_work.h"

namespace inspection::ui {

void open_data_check(SeasonWork& work) { work.dialogs().tell(QStringLiteral("数据检查")); }

}  // namespace inspection::ui
