#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/ui/program_start.h"
#include "kgfill/main_window.h"

int main(int argc, char* argv[]) {
    using namespace inspection;
    const ProgramFiles files{QStringLiteral("kgfill"),
                             {{base_record_file_name.toString(), kindergarten_field_count}}};
    // Two windows on one record would each save their own form over the other's.
    return ui::run_program<kgfill::MainWindow>(argc, argv, files, QStringLiteral("幼儿园年检填报"),
                                               ui::DirSharing::one_window);
}
