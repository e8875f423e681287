/*
 * Starts the program: run_program receives the program name, the two record files with their field
 * count, and the window class to open, and its result becomes the exit code.
 */
#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/ui/program_start.h"
#include "kgsummary/main_window.h"

int main(int argc, char* argv[]) {
    using namespace inspection;
    const ProgramFiles files{QStringLiteral("kgsummary"),
                             {{base_record_file_name.toString(), kindergarten_field_count},
                              {statistics_file_name.toString(), kindergarten_field_count}}};
    return ui::run_program<kgsummary::MainWindow>(argc, argv, files,
                                                  QStringLiteral("幼儿园年检汇总"));
}
