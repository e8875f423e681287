#include "common/ui/program_start.h"
#include "kgsummary/main_window.h"

int main(int argc, char* argv[]) {
    return inspection::ui::run_program<inspection::kgsummary::MainWindow>(argc, argv);
}
