#include "common/ui/season/report_status_window.h"

#include "common/ui/season/season_work.h"

namespace inspection::ui {

void open_report_status(SeasonWork& work) { work.dialogs().tell(QStringLiteral("上报情况")); }

}  // namespace inspection::ui
