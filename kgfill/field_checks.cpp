#include "kgfill/field_checks.h"

#include <optional>

#include "common/text/lenient_number.h"
#include "common/ui/user_focus_leave.h"
#include "kgfill/record_form.h"

namespace inspection::kgfill {

namespace {

using namespace kindergarten;

// Fields whose boxes only copy their text into their slot.
constexpr int store_only_fields[] = {name,
                                     code,
                                     children,
                                     senior_class,
                                     middle_class,
                                     junior_class,
                                     publicly_paid_staff,
                                     qualified_carers,
                                     qualified_principals,
                                     security_staff,
                                     certified_teachers,
                                     fee_document,
                                     legal_representative,
                                     telephone};

// A field whose own figure must lie within bounds; a two-sided range warns once.
struct RangeCheck {
    int field;
    std::optional<double> lower;
    std::optional<double> upper;
    const char* title;
    const char* text;
};
const RangeCheck range_checks[] = {
    {site_area, 100, {}, "总占地面积错误提示", "数据输入有误，总占地面积超出范围，请仔细检查！"},
    {floor_area, 100, {}, "总建筑面积错误提示", "数据输入有误，总建筑面积超出范围，请仔细检查！"},
    {outdoor_area, 10, {}, "总活动场地错误提示", "数据输入有误，总活动场地超出范围，请仔细检查！"},
    {classes, 0, 100, "班级总数错误提示", "数据输入有误，班级数量超出范围，请仔细检查！"},
    {school_buses, 0, 10, "校车数量错误提示", "数据输入有误，校车数量超出范围，请仔细检查！"},
    {care_fee, 1, 10000, "保育费错误提示", "数据输入有误，保育费超出范围，请仔细检查！"},
    {living_fee, 0, 99, "生活费错误提示", "数据输入有误，生活费超出范围，请仔细检查！"},
    {bus_fare, 0, 5000, "乘车费错误提示", "数据输入有误，乘车费超出范围，请仔细检查！"},
};

// A field whose box is placed after a part and its whole: leaving it stores its own text, then
// warns when the part exceeds the whole as the slots hold them.
struct RelationCheck {
    int field;
    int part;
    int whole;
    const char* title;
    const char* text;
};
const RelationCheck relation_checks[] = {
    {inclusive_service, girls, children, "女生总数错误提示",
     "数据输入有误，女生总数超出范围，请仔细检查！"},
    {migrant_children, inclusive_service, children, "普惠总数错误提示",
     "数据输入有误，普惠幼儿总数超出范围，请仔细检查！"},
    {carers, publicly_paid_staff, staff, "财政供给总数错误提示",
     "数据输入有误，财政供给总数超出范围，请仔细检查！"},
    {principals, qualified_carers, carers, "保育员资格总数错误提示",
     "数据输入有误，保育员资格总数超出范围，请仔细检查！"},
    {other_staff, qualified_principals, principals, "园长资格总数错误提示",
     "数据输入有误，园长资格总数超出范围，请仔细检查！"},
    {teachers, security_staff, other_staff, "其他人员总数错误提示",
     "数据输入有误，其他人员总数超出范围，请仔细检查！"},
};

}  // namespace

FieldChecks::FieldChecks(EntryForm& form, RecordSlots& record_slots, ui::Dialogs& dialogs)
    : form_(form), slots_(record_slots), dialogs_(dialogs) {
    for (int field : store_only_fields) {
        ui::on_user_focus_leave(form_.box(box_of(field)), [this, field] { store(field); });
    }
    for (int i = 0; i < int(std::size(range_checks)); ++i) {
        ui::on_user_focus_leave(form_.box(box_of(range_checks[i].field)),
                                [this, i] { leave_range_box(i); });
    }
    for (int i = 0; i < int(std::size(relation_checks)); ++i) {
        ui::on_user_focus_leave(form_.box(box_of(relation_checks[i].field)),
                                [this, i] { leave_relation_box(i); });
    }
    ui::on_user_focus_leave(form_.box(box_of(licence_number)), [this] { leave_licence_box(); });
    ui::on_user_focus_leave(form_.box(box_of(girls)), [this] { leave_girls_box(); });
    ui::on_user_focus_leave(form_.box(box_of(staff)), [this] { leave_all_staff_box(); });
    ui::on_user_focus_leave(form_.box(box_of(address)), [this] { leave_address_box(); });

    QComboBox* district_box = form_.district();
    QObject::connect(district_box, &QComboBox::activated, district_box,
                     [this, district_box] { slots_[district] = district_box->currentText(); });
    for (const FlagBox& group : {verdict_box, nature_box, grade_box}) {
        QComboBox* drop_down = form_.drop_down(group.drop_down);
        QObject::connect(drop_down, &QComboBox::activated, drop_down,
                         [this, group] { capture_flag_group(form_, group, slots_); });
    }
}

void FieldChecks::store(int field) { slots_[field] = box_text(form_, field); }

double FieldChecks::number(int field) const { return lenient_number(slots_[field]); }

void FieldChecks::warn(const char* title, const char* text) {
    dialogs_.tell(QString::fromUtf8(text), QString::fromUtf8(title));
}

void FieldChecks::leave_range_box(int index) {
    const RangeCheck& check = range_checks[index];
    store(check.field);
    const double value = number(check.field);
    if ((check.lower && below(value, *check.lower)) ||
        (check.upper && above(value, *check.upper))) {
        warn(check.title, check.text);
    }
}

void FieldChecks::leave_relation_box(int index) {
    const RelationCheck& check = relation_checks[index];
    store(check.field);
    if (exceeds(number(check.part), number(check.whole))) warn(check.title, check.text);
}

// 编辑框3, the licence number, also carries the founding date into its slot: the picker has no
// handler of its own.
void FieldChecks::leave_licence_box() {
    store(licence_number);
    slots_[founding_date] = founding_date_text(form_);
}

// 编辑框8, the girls: the classes must add up to the children enrolled; tested before the
// girls' own figure is stored.
void FieldChecks::leave_girls_box() {
    if (!class_balance_holds([this](int field) { return slots_[field]; })) {
        warn("幼儿总数错误提示", "数据输入有误，幼儿总数与各年级数据无法平衡，请仔细检查！");
    }
    store(girls);
}

// 编辑框12, all staff: the first box after 园所基本情况, so it also asks for that group's
// drop-downs and compares the migrant workers' children with the children enrolled.
void FieldChecks::leave_all_staff_box() {
    store(staff);
    if (form_.drop_down(nature_box.drop_down)->currentIndex() < 0 ||
        form_.drop_down(grade_box.drop_down)->currentIndex() < 0) {
        warn("错误提示", "园所基本情况未填写完善，请重新填写！");
    }
    if (exceeds(number(migrant_children), number(children))) {
        warn("务工子女总数错误提示", "数据输入有误，务工幼儿总数超出范围，请仔细检查！");
    }
}

// 编辑框29, the address: tests the fee block again with other wording and other bounds (the
// care fee down to 0, no lower bound for buses and bus fare), each test on its own.
void FieldChecks::leave_address_box() {
    store(address);
    const double care = number(care_fee);
    if (above(care, 10000)) warn("保育费错误提示", "保育费输入有误，请仔细检查！");
    if (below(care, 0)) warn("保育费错误提示", "保育费输入有误，请仔细检查！");
    const double living = number(living_fee);
    if (above(living, 99)) warn("生活费错误提示", "生活费输入有误，请仔细检查！");
    if (below(living, 0)) warn("生活费错误提示", "生活费输入有误，请仔细检查！");
    if (above(number(school_buses), 10)) warn("校车数量错误提示", "校车数量输入有误，请仔细检查！");
    store(bus_fare);
    if (above(number(bus_fare), 5000)) warn("乘车费错误提示", "乘车费输入有误，请仔细检查！");
}

}  // namespace inspection::kgfill
