#include "common/ui/season/year_comparison_window.h"

#include "common/ui/season/season_work.h"

namespace inspection::ui {

void open_year_comparison(SeasonWork& work) { work.dialogs().tell(QStringLiteral("年度对比")); }

}  // namespace inspection::ui
