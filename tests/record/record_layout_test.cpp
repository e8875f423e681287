/*
 * Checks the plain rules behind the forms without a window: the value lists against the field
 * groups they fill, the choice of a flag, the balance of the figures, and the names and password
 * of a program directory. The rules get a record as a function from field number to text, so a
 * test can name just the fields it cares about. Only the last test touches the disk, with real
 * record files in a temporary folder.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "common/record/kindergarten_rules.h"
#include "common/record/preschool_fields.h"
#include "common/record/program_layout.h"
#include "common/record/value_lists.h"
#include "common/settings/record_password.h"

namespace inspection {
namespace {

// The map is copied into the returned function, which therefore stays valid after a temporary
// argument is gone. A number that is not in the map gives an empty text, the same as a field left
// blank.
FieldText fields_of(const std::map<int, QString>& texts) {
    return [texts](int number) {
        const auto found = texts.find(number);
        return found == texts.end() ? QString() : found->second;
    };
}

TEST(ValueListsTest, StatisticsDistrictsDifferFromTheFormOnlyInTheSeventh) {
    // Asserted, not just expected, because the loop below indexes both lists up to 10 and must not
    // run past a shorter one.
    ASSERT_EQ(form_districts().size(), 11);
    ASSERT_EQ(statistics_districts().size(), 11);
    for (int i = 0; i < 11; ++i) {
        if (i == 6) {
            EXPECT_EQ(form_districts()[i], QStringLiteral("己县"));
            EXPECT_EQ(statistics_districts()[i], QStringLiteral("己原区"));
        } else {
            EXPECT_EQ(form_districts()[i], statistics_districts()[i]) << i;
        }
    }
}

TEST(ValueListsTest, EachListHasAnItemPerFieldOfItsGroup) {
    // An item's place in its list decides which field of the group gets the "1". With more items
    // than fields, a choice could land in a field behind the group.
    EXPECT_EQ(verdict_items().size(), kindergarten::verdicts.size());
    EXPECT_EQ(verdict_items().size(), preschool::verdicts.size());
    EXPECT_EQ(kindergarten::nature_items().size(), kindergarten::natures.size());
    EXPECT_EQ(kindergarten::grade_items().size(), kindergarten::grades.size());
}

TEST(FlagGroupTest, TheFirstFieldThatIsExactlyOneIsChosen) {
    struct Case {
        std::map<int, QString> texts;
        std::optional<int> item;
    };
    const FieldRange group = kindergarten::natures;  // m9 to m14
    // The result is the distance from the first field: m9 gives 0 and m14 gives 5. With both m10
    // and m13 set, the lower one wins and gives 1. The text must be "1" to the letter, so " 1",
    // "11" and "1.0" choose nothing.
    const Case cases[] = {
        {{}, std::nullopt},
        {{{9, "1"}}, 0},
        {{{14, "1"}}, 5},
        {{{10, "1"}, {13, "1"}}, 1},
        {{{11, " 1"}, {12, "11"}, {13, "1.0"}}, std::nullopt},
        {{{8, "1"}, {15, "1"}}, std::nullopt},  // outside the group
    };
    for (const Case& c : cases) EXPECT_EQ(chosen_item(group, fields_of(c.texts)), c.item);
}

TEST(FlagGroupTest, AChosenItemIsOneInItsFieldAndEmptyInTheOthers) {
    const FieldRange group = preschool::verdicts;  // m4 to m6
    // Item 1 belongs to field 4 + 1 = 5, so only m5 gets the "1". The empty text for the other two
    // is what clears an earlier choice when all three fields are written.
    EXPECT_EQ(flag_text(group, 1, 4), QString());
    EXPECT_EQ(flag_text(group, 1, 5), QStringLiteral("1"));
    EXPECT_EQ(flag_text(group, 1, 6), QString());
}

TEST(BalanceTest, ClassesAndStaffAddUpWithinTheTolerance) {
    using namespace kindergarten;
    struct Case {
        std::map<int, QString> texts;
        bool classes_hold;
        bool staff_hold;
    };
    // Classes hold when children equals the three class figures: 30 + 30 + 30 = 90 holds, 60 does
    // not. Text that is no number counts as 0, as do blank fields. A difference of 0.0000001 is
    // still accepted and one of 0.000001 is not, which lets 0.1 + 0.2 match 0.3 despite binary
    // rounding. For staff, 10 + 5 + 2 + 3 = 20 holds, and without the last 3 it fails.
    const Case cases[] = {
        {{}, true, true},
        {{{children, "90"}, {senior_class, "30"}, {middle_class, "30"}, {junior_class, "30"}},
         true,
         true},
        {{{children, "90"}, {senior_class, "30"}, {middle_class, "30"}}, false, true},
        {{{children, "0.3"}, {senior_class, "0.1"}, {middle_class, "0.2"}}, true, true},
        {{{children, "abc"}, {junior_class, "0.0000001"}}, true, true},
        {{{children, "abc"}, {junior_class, "0.000001"}}, false, true},
        {{{staff, "20"}, {teachers, "10"}, {carers, "5"}, {principals, "2"}, {other_staff, "3"}},
         true,
         true},
        {{{staff, "20"}, {teachers, "10"}, {carers, "5"}, {principals, "2"}}, true, false},
        // Parts of a figure that are not part of the balance do not count.
        {{{staff, "10"}, {teachers, "10"}, {certified_teachers, "4"}, {security_staff, "1"}},
         true,
         true},
    };
    for (const Case& c : cases) {
        // Both rules run on every case, so figures for one balance are also shown not to disturb
        // the other.
        EXPECT_EQ(class_balance_holds(fields_of(c.texts)), c.classes_hold);
        EXPECT_EQ(staff_balance_holds(fields_of(c.texts)), c.staff_hold);
    }
}

TEST(ProgramLayoutTest, NamesTheFilesOfTheProgramDirectory) {
    // The directory need not exist: the names are only put together from its path, and nothing is
    // opened.
    const ProgramLayout layout(QStringLiteral("/srv/程序"), preschool_field_count);
    EXPECT_EQ(layout.base_record_file(), QStringLiteral("/srv/程序/基础库.edb"));
    EXPECT_EQ(layout.statistics_file(), QStringLiteral("/srv/程序/统计库.edb"));
    EXPECT_EQ(layout.in_data_dir(QStringLiteral("a.xls")), QStringLiteral("/srv/程序/数据/a.xls"));
    EXPECT_EQ(layout.in_archive_dir(QStringLiteral("2016年.edb")),
              QStringLiteral("/srv/程序/历年数据/2016年.edb"));
    EXPECT_EQ(layout.field_count(), 20);
}

TEST(ProgramLayoutTest, OpensWithThePasswordOfTheDirectoryAndItsLayout) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProgramLayout layout(dir.path(), kindergarten_field_count);
    QFile settings(QDir(dir.path()).filePath(settings_file_name()));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nrecord_password=another secret\n");
    settings.close();
    // The layout object was made before the settings file existed and still returns the new
    // password, so it is read when asked for and not in the constructor.
    ASSERT_EQ(layout.password(), QStringLiteral("another secret"));
    ASSERT_TRUE(create_record_file(layout.base_record_file(), layout.password(), 50));
    // Made with 20 fields while this layout expects 50. The password is right, so the refusal
    // below can only come from the number of fields.
    ASSERT_TRUE(create_record_file(layout.statistics_file(), layout.password(), 20));

    RecordEngine engine;
    EXPECT_EQ(layout.open(engine, layout.base_record_file()), OpenError::none);
    EXPECT_EQ(layout.open_from_outside(engine, layout.statistics_file()), OpenError::wrong_layout);
    // The base file is still open from above. Closing it makes the next call open it anew with the
    // other password.
    engine.close_all_record_files();
    // A wrong password is not reported as such: the result is the same as for a file that is no
    // record file.
    EXPECT_EQ(engine.open_record_file(layout.base_record_file(), {}, default_record_password(),
                                      kindergarten_field_count),
              OpenError::not_record_file);
}

}  // namespace
}  // namespace inspection
