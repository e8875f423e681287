/*
 * Starts the application: it declares the two record files with their field counts and hands them,
 * with the window class and a title, to ui::run_program, whose result becomes the exit code.
 */
#include "common/record/preschool_fields.h"
#include "common/record/program_layout.h"
#include "common/ui/program_start.h"
#include "pssummary/main_window.h"

int main(int argc, char* argv[]) {
    using namespace inspection;
    const ProgramFiles files{QStringLiteral("pssummary"),
                             {{base_record_file_name.toString(), preschool_field_count},
                              {statistics_file_name.toString(), preschool_field_count}}};
    return ui::run_program<pssummary::MainWindow>(argc, argv, files,
                                                  QStringLiteral("学前班年检汇总"));
}
