#include "common/ui/program_start.h"
#include "pssummary/main_window.h"

int main(int argc, char* argv[]) {
    return inspection::ui::run_program<inspection::pssummary::MainWindow>(argc, argv);
}
