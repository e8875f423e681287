#include "common/ui/program_start.h"
#include "kgfill/main_window.h"

int main(int argc, char* argv[]) {
    return inspection::ui::run_program<inspection::kgfill::MainWindow>(argc, argv);
}
