#include "common/ui/season/report_generation.h"

#include "common/ui/season/season_work.h"

namespace inspection::ui {

void generate_report(SeasonWork& work) { work.dialogs().tell(QStringLiteral("生成报告")); }

}  // namespace inspection::ui
