#include "common/ui/season/batch_import_window.h"

#include "common/ui/season/season_work.h"

namespace inspection::ui {

void open_batch_import(SeasonWork& work) { work.dialogs().tell(QStringLiteral("批量导入")); }

}  // namespace inspection::ui
