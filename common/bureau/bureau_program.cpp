/*
 * Looks up the bureau program for a record kind.
 */
#include "common/bureau/bureau_program.h"

namespace inspection::bureau {

const BureauProgram* program_for(const RecordKind& kind) {
    for (const BureauProgram* program : {&kindergarten_summary(), &preschool_summary()}) {
        // Compares addresses, not contents: a copy of a kind finds no program.
        if (&program->kind == &kind) return program;
    }
    return nullptr;
}

}  // namespace inspection::bureau
