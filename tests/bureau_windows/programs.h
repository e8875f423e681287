#pragma once

#include <gtest/gtest.h>

#include "bureau_windows/program_traits.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"

namespace inspection {

namespace kgsummary {

// A kindergarten record with a name and a code in a district; every other field empty.
inline test_support::Record kindergarten(const QString& name, const QString& code,
                                         const QString& district = QStringLiteral("甲区")) {
    test_support::Record record(kindergarten_field_count);
    test_support::field(record, kindergarten::district) = district;
    test_support::field(record, kindergarten::name) = name;
    test_support::field(record, kindergarten::code) = code;
    return record;
}

}  // namespace kgsummary

namespace pssummary {

// A preschool-class record with a name in a district; every other field empty.
inline test_support::Record preschool_class(const QString& name,
                                            const QString& district = QStringLiteral("甲区")) {
    test_support::Record record(preschool_field_count);
    test_support::field(record, preschool::district) = district;
    test_support::field(record, preschool::name) = name;
    return record;
}

}  // namespace pssummary

namespace bureau_windows {

// The two bureau programs. Each is defined with its window, so that a test executable links
// only the programs it runs.
extern const ProgramTraits kgsummary_program;
extern const ProgramTraits pssummary_program;

// The parameters of a suite run over both programs; over both with each case of a table; over
// one program with each case of its own table.
inline auto both_programs() { return ::testing::Values(&kgsummary_program, &pssummary_program); }
template <typename... Cases>
auto both_programs_with(const Cases&... cases) {
    return ::testing::Combine(both_programs(), ::testing::Values(cases...));
}
template <typename... Cases>
auto program_with(const ProgramTraits& program, const Cases&... cases) {
    return ::testing::Combine(::testing::Values(&program), ::testing::Values(cases...));
}

}  // namespace bureau_windows
}  // namespace inspection
