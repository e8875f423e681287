/*
 * Checks the record rules by breaking them one at a time. The table tests take a sound record,
 * replace one field's text in a copy, run record_problems over it and compare the fields, the
 * order and the beginnings of the texts that come back. Further tests check which kind belongs to
 * a field count, how fields are labelled and which figures the rules read. The last one opens
 * files on disk and checks the error and the kind together. Field numbers count from 1, while a
 * record's list counts from 0.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/record_kind.h"
#include "support/record_files.h"
#include "support/sound_records.h"

namespace inspection {
namespace {

using test_support::field;
using test_support::Record;

// The lambda holds its own copy of the record, so the reader stays valid after the caller's record
// changes or goes. Field 1 is read from index 0; value() gives an empty string for an index past
// the end instead of failing.
FieldText fields_of(const Record& record) {
    return [record](int number) { return record.value(number - 1); };
}

// One field changed from a sound record, and the problems it must bring: the field each is told
// on and the start of its text; none when the change keeps every rule.
struct BrokenField {
    int field;
    const char* text;
    // In the order record_problems reports them, since the two lists are compared position by
    // position.
    std::vector<std::pair<int, const char*>> problems;
};

void expect_problems(const RecordKind& kind, const Record& sound,
                     const std::vector<BrokenField>& cases) {
    // The sound record must bring no problem at all, or a problem found below could not be put
    // down to the one changed field.
    EXPECT_TRUE(record_problems(kind, fields_of(sound)).empty());
    for (const BrokenField& broken : cases) {
        SCOPED_TRACE(
            QStringLiteral("m%1 = \"%2\"").arg(broken.field).arg(broken.text).toStdString());
        // A fresh copy for each case, so that one case's change does not carry over into the next.
        Record record = sound;
        field(record, broken.field) = QString::fromUtf8(broken.text);
        const std::vector<RecordProblem> found = record_problems(kind, fields_of(record));
        // An assertion and not an expectation: the loop below indexes both lists by n and would
        // run past the shorter one. A mismatch leaves this helper, so the cases after it are not
        // tried.
        ASSERT_EQ(found.size(), broken.problems.size());
        for (size_t n = 0; n < found.size(); ++n) {
            EXPECT_EQ(found[n].field, broken.problems[n].first);
            const QString problem = QString::fromUtf8(found[n].problem);
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(broken.problems[n].second)))
                << problem.toStdString();
        }
    }
}

TEST(RecordRulesTest, EachKindergartenRuleIsFoundOnTheFieldThatBreaksIt) {
    using namespace kindergarten;
    const char* balance = "数据输入有误，幼儿总数与各年级数据无法平衡";
    const char* staff_sum = "教职工总数不等于";
    // The cases also fix the order of the report: children at 9 brings the three part problems
    // first and the sum problem last. The code is measured in GBK bytes, where a Chinese character
    // takes two: 幼儿园123 gives 6 + 3 = 9 and passes, 幼儿园12345 gives 6 + 5 = 11 and fails.
    expect_problems(
        kindergarten_kind(), test_support::sound_kindergarten(),
        {
            // Ranges: the bounds themselves pass, beyond the tolerance fails, empty is 0.
            {site_area, "100", {}},
            {site_area, "99.9999", {{site_area, "数据输入有误，总占地面积超出范围"}}},
            {floor_area, "", {{floor_area, "数据输入有误，总建筑面积超出范围"}}},
            {outdoor_area, "9", {{outdoor_area, "数据输入有误，总活动场地超出范围"}}},
            {classes, "101", {{classes, "数据输入有误，班级数量超出范围"}}},
            {classes, "-1", {{classes, "数据输入有误，班级数量超出范围"}}},
            {school_buses, "11", {{school_buses, "数据输入有误，校车数量超出范围"}}},
            {care_fee, "10000", {}},
            {care_fee, "0.5", {{care_fee, "数据输入有误，保育费超出范围"}}},
            {living_fee, "99.5", {{living_fee, "数据输入有误，生活费超出范围"}}},
            {bus_fare, "5000.01", {{bus_fare, "数据输入有误，乘车费超出范围"}}},
            {bus_fare, "免费", {}},
            // Parts within their wholes, a part equal to its whole allowed.
            {girls, "90", {}},
            {girls, "91", {{girls, "数据输入有误，女生总数超出范围"}}},
            {inclusive_service, "95", {{inclusive_service, "数据输入有误，普惠幼儿总数超出范围"}}},
            {migrant_children, "95", {{migrant_children, "数据输入有误，务工幼儿总数超出范围"}}},
            {publicly_paid_staff, "21", {{publicly_paid_staff, "数据输入有误，财政供给总数"}}},
            {qualified_carers, "6", {{qualified_carers, "数据输入有误，保育员资格总数"}}},
            {qualified_principals, "3", {{qualified_principals, "数据输入有误，园长资格总数"}}},
            {security_staff, "4", {{security_staff, "数据输入有误，其他人员总数"}}},
            // A whole changed breaks every relation it takes part in.
            {children,
             "9",
             {{girls, "数据输入有误，女生总数超出范围"},
              {inclusive_service, "数据输入有误，普惠幼儿总数"},
              {migrant_children, "数据输入有误，务工幼儿总数"},
              {children, balance}}},
            {senior_class, "31", {{children, balance}}},
            {teachers, "11", {{staff, staff_sum}}},
            {staff, "9", {{publicly_paid_staff, "数据输入有误，财政供给总数"}, {staff, staff_sum}}},
            {other_staff,
             "0",
             {{security_staff, "数据输入有误，其他人员总数"}, {staff, staff_sum}}},
            // Name, code and district.
            {name, " 　", {{name, "名称为空"}}},
            {code, "10000001", {{code, "编码不是 9 个字符"}}},
            {code, "1000000001", {{code, "编码不是 9 个字符"}}},
            {code, "幼儿园12345", {{code, "编码不是 9 个字符"}}},
            {code, "幼儿园123", {}},
            {district, "己原区", {{district, "区县不是表单区县列表中的一个"}}},
            {district, "", {{district, "区县不是表单区县列表中的一个"}}},
            {district, "己县", {}},
        });
}

TEST(RecordRulesTest, EachPreschoolRuleIsFoundOnTheFieldThatBreaksIt) {
    using namespace preschool;
    // A broken part is told on the part even when the whole was changed: children lowered to 20 is
    // reported on girls, not on children.
    expect_problems(preschool_kind(), test_support::sound_preschool_class(),
                    {
                        {girls, "61", {{girls, "女生数超过幼儿总数"}}},
                        {children, "20", {{girls, "女生数超过幼儿总数"}}},
                        {certified_teachers, "4", {{certified_teachers, "具有教师资格证数超过"}}},
                        {certified_carers, "3", {{certified_carers, "具有保育员资格证数超过"}}},
                        // Other figures have no rule, and a class has no code.
                        {staff, "1", {}},
                        {care_fee, "0", {}},
                        {name, "", {{name, "名称为空"}}},
                        {district, "外区", {{district, "区县不是表单区县列表中的一个"}}},
                    });
}

TEST(RecordRulesTest, TheRulesFollowTheLayoutAndLabelTheirFields) {
    // The addresses are compared, so each kind has to be one lasting object that both functions
    // return, not a copy that is equal to it.
    EXPECT_EQ(record_kind_for(kindergarten_field_count), &kindergarten_kind());
    EXPECT_EQ(record_kind_for(preschool_field_count), &preschool_kind());
    EXPECT_EQ(record_kind_for(30), nullptr);
    EXPECT_EQ(field_label(kindergarten_kind(), kindergarten::children),
              QStringLiteral("m24 幼儿总数"));
    EXPECT_EQ(field_label(preschool_kind(), preschool::name), QStringLiteral("m2 学前班名称"));
    // A field without a name of its own is labelled by its number alone.
    EXPECT_EQ(field_label(preschool_kind(), preschool::telephone), QStringLiteral("m19"));
}

// A check that reads only the figures rule_figure_fields names reads every figure the rules ask
// for: the rules ask for exactly those.
TEST(RecordRulesTest, TheRulesReadExactlyTheFiguresRuleFigureFieldsNames) {
    for (const RecordKind* kind : {&kindergarten_kind(), &preschool_kind()}) {
        SCOPED_TRACE(kind->field_count);
        // The set sorts the numbers and drops repeats, as a figure may be asked for by several
        // rules.
        std::set<int> asked;
        const FieldText no_text = [](int) { return QString(); };
        // The third argument takes over the reading of figures: it notes each number asked for and
        // answers 0. The problems returned are of no interest here.
        record_problems(*kind, no_text, [&asked](int n) {
            asked.insert(n);
            return 0.0;
        });
        const std::vector<int> named = rule_figure_fields(*kind);
        // The order counts too: the set runs upwards without repeats, so rule_figure_fields has to
        // list its numbers in the same way.
        EXPECT_EQ(std::vector<int>(asked.begin(), asked.end()), named);
    }
}

// A file opens as the kind its field count tells; a file of neither kind, or none at all, gives
// no kind and says why.
TEST(RecordKindTest, AFileOpensAsTheKindOfItsFieldCount) {
    const test_support::RecordFileDir dir;
    struct Case {
        QString file;
        OpenError error;
        const RecordKind* kind;
    };
    // create makes a file with the given number of fields, while path just names one, so the last
    // case has no file behind it.
    const Case cases[] = {
        {dir.create(QStringLiteral("幼儿园.edb"), kindergarten_field_count), OpenError::none,
         &kindergarten_kind()},
        {dir.create(QStringLiteral("学前班.edb"), preschool_field_count), OpenError::none,
         &preschool_kind()},
        {dir.create(QStringLiteral("别的.edb"), 30), OpenError::wrong_layout, nullptr},
        {dir.path(QStringLiteral("没有.edb")), OpenError::missing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // A new engine for each case, so that no file opened by the case before can affect the
        // result.
        RecordEngine engine;
        // Starts as null, so that a kind left over from an earlier case cannot pass for the result
        // of a failed open.
        const RecordKind* kind = nullptr;
        EXPECT_EQ(open_either_kind(engine, c.file, default_record_password(), Trust::own, kind),
                  c.error);
        EXPECT_EQ(kind, c.kind);
    }
}

}  // namespace
}  // namespace inspection
