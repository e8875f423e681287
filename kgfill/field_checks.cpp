#include "kgfill/field_checks.h"

#include <optional>

#include "common/text/lenient_number.h"
#include "common/ui/user_focus_leave.h"
#include "kgfill/record_form.h"

namespace inspection::kgfill {

namespace {

// Boxes that only copy their text into their slot.
constexpr BoxField store_only_boxes[] = {{1, 2},   {2, 3},   {4, 24},  {5, 25},  {6, 26},
                                         {7, 27},  {13, 34}, {15, 38}, {17, 40}, {19, 42},
                                         {22, 36}, {27, 43}, {30, 48}, {34, 49}};

// A box whose own figure must lie within bounds; a two-sided range warns once.
struct RangeCheck {
    int box;
    int slot;
    std::optional<double> lower;
    std::optional<double> upper;
    const char* title;
    const char* text;
};
const RangeCheck range_checks[] = {
    {36, 21, 100, {}, "总占地面积错误提示", "数据输入有误，总占地面积超出范围，请仔细检查！"},
    {37, 22, 100, {}, "总建筑面积错误提示", "数据输入有误，总建筑面积超出范围，请仔细检查！"},
    {38, 23, 10, {}, "总活动场地错误提示", "数据输入有误，总活动场地超出范围，请仔细检查！"},
    {11, 31, 0, 100, "班级总数错误提示", "数据输入有误，班级数量超出范围，请仔细检查！"},
    {32, 32, 0, 10, "校车数量错误提示", "数据输入有误，校车数量超出范围，请仔细检查！"},
    {28, 44, 1, 10000, "保育费错误提示", "数据输入有误，保育费超出范围，请仔细检查！"},
    {31, 45, 0, 99, "生活费错误提示", "数据输入有误，生活费超出范围，请仔细检查！"},
    {33, 46, 0, 5000, "乘车费错误提示", "数据输入有误，乘车费超出范围，请仔细检查！"},
};

// A box placed after a part and its whole: leaving it stores its own text, then warns when the
// part exceeds the whole as the slots hold them.
struct RelationCheck {
    int box;
    int slot;
    int part_slot;
    int whole_slot;
    const char* title;
    const char* text;
};
const RelationCheck relation_checks[] = {
    {9, 29, 28, 24, "女生总数错误提示", "数据输入有误，女生总数超出范围，请仔细检查！"},
    {10, 30, 29, 24, "普惠总数错误提示", "数据输入有误，普惠幼儿总数超出范围，请仔细检查！"},
    {14, 37, 34, 33, "财政供给总数错误提示", "数据输入有误，财政供给总数超出范围，请仔细检查！"},
    {16, 39, 38, 37, "保育员资格总数错误提示",
     "数据输入有误，保育员资格总数超出范围，请仔细检查！"},
    {18, 41, 40, 39, "园长资格总数错误提示", "数据输入有误，园长资格总数超出范围，请仔细检查！"},
    {20, 35, 42, 41, "其他人员总数错误提示", "数据输入有误，其他人员总数超出范围，请仔细检查！"},
};

}  // namespace

FieldChecks::FieldChecks(EntryForm& form, RecordSlots& record_slots, ui::Dialogs& dialogs)
    : form_(form), slots_(record_slots), dialogs_(dialogs) {
    for (const BoxField& field : store_only_boxes) {
        ui::on_user_focus_leave(form_.box(field.box),
                                [this, field] { store(field.box, field.slot); });
    }
    for (int i = 0; i < int(std::size(range_checks)); ++i) {
        ui::on_user_focus_leave(form_.box(range_checks[i].box), [this, i] { leave_range_box(i); });
    }
    for (int i = 0; i < int(std::size(relation_checks)); ++i) {
        ui::on_user_focus_leave(form_.box(relation_checks[i].box),
                                [this, i] { leave_relation_box(i); });
    }
    ui::on_user_focus_leave(form_.box(3), [this] { leave_licence_box(); });
    ui::on_user_focus_leave(form_.box(8), [this] { leave_girls_box(); });
    ui::on_user_focus_leave(form_.box(12), [this] { leave_all_staff_box(); });
    ui::on_user_focus_leave(form_.box(29), [this] { leave_address_box(); });

    QComboBox* district = form_.district();
    QObject::connect(district, &QComboBox::activated, district,
                     [this, district] { slots_[district_slot] = district->currentText(); });
    for (const FlagGroup& group : {verdict_group, nature_group, grade_group}) {
        QComboBox* drop_down = form_.drop_down(group.drop_down);
        QObject::connect(drop_down, &QComboBox::activated, drop_down,
                         [this, group] { capture_flag_group(form_, group, slots_); });
    }
}

void FieldChecks::store(int box, int slot) { slots_[slot] = form_.box(box)->text(); }

double FieldChecks::number(int slot) const { return lenient_number(slots_[slot]); }

void FieldChecks::warn(const char* title, const char* text) {
    dialogs_.tell(QString::fromUtf8(text), QString::fromUtf8(title));
}

void FieldChecks::leave_range_box(int index) {
    const RangeCheck& check = range_checks[index];
    store(check.box, check.slot);
    const double value = number(check.slot);
    if ((check.lower && below(value, *check.lower)) ||
        (check.upper && above(value, *check.upper))) {
        warn(check.title, check.text);
    }
}

void FieldChecks::leave_relation_box(int index) {
    const RelationCheck& check = relation_checks[index];
    store(check.box, check.slot);
    if (exceeds(number(check.part_slot), number(check.whole_slot))) warn(check.title, check.text);
}

// 编辑框3, the licence number, also carries the founding date into its slot: the picker has no
// handler of its own.
void FieldChecks::leave_licence_box() {
    store(3, 5);
    slots_[founding_date_slot] = founding_date_text(form_);
}

// 编辑框8, the girls: the classes must add up to the children enrolled; tested before the
// girls' own figure is stored.
void FieldChecks::leave_girls_box() {
    if (differs(number(25) + number(26) + number(27), number(24))) {
        warn("幼儿总数错误提示", "数据输入有误，幼儿总数与各年级数据无法平衡，请仔细检查！");
    }
    store(8, 28);
}

// 编辑框12, all staff: the first box after 园所基本情况, so it also asks for that group's
// drop-downs and compares the migrant workers' children with the children enrolled.
void FieldChecks::leave_all_staff_box() {
    store(12, 33);
    if (form_.drop_down(nature_group.drop_down)->currentIndex() < 0 ||
        form_.drop_down(grade_group.drop_down)->currentIndex() < 0) {
        warn("错误提示", "园所基本情况未填写完善，请重新填写！");
    }
    if (exceeds(number(30), number(24))) {
        warn("务工子女总数错误提示", "数据输入有误，务工幼儿总数超出范围，请仔细检查！");
    }
}

// 编辑框29, the address: tests the fee block again with other wording and other bounds (the
// care fee down to 0, no lower bound for buses and bus fare), each test on its own.
void FieldChecks::leave_address_box() {
    store(29, 47);
    const double care_fee = number(44);
    if (above(care_fee, 10000)) warn("保育费错误提示", "保育费输入有误，请仔细检查！");
    if (below(care_fee, 0)) warn("保育费错误提示", "保育费输入有误，请仔细检查！");
    const double living_fee = number(45);
    if (above(living_fee, 99)) warn("生活费错误提示", "生活费输入有误，请仔细检查！");
    if (below(living_fee, 0)) warn("生活费错误提示", "生活费输入有误，请仔细检查！");
    if (above(number(32), 10)) warn("校车数量错误提示", "校车数量输入有误，请仔细检查！");
    store(33, 46);
    if (above(number(46), 5000)) warn("乘车费错误提示", "乘车费输入有误，请仔细检查！");
}

}  // namespace inspection::kgfill
