/*
 * Holds the item texts of two flag groups, each list built on first use and then shared.
 */
#include "common/record/kindergarten_fields.h"

namespace inspection::kindergarten {

// The order is the stored meaning: index 2 is field 9 + 2 = 11, so moving an item relabels
// existing records.
const QStringList& nature_items() {
    static const QStringList items{QStringLiteral("独立园"),         QStringLiteral("乡镇中心园"),
                                   QStringLiteral("小学附属幼儿园"), QStringLiteral("事业办园"),
                                   QStringLiteral("企业办园"),       QStringLiteral("民办")};
    return items;
}

const QStringList& grade_items() {
    static const QStringList items{
        QStringLiteral("省级示范幼儿园"),       QStringLiteral("市级示范幼儿园"),
        QStringLiteral("一级（县市区示范）园"), QStringLiteral("二级幼儿园"),
        QStringLiteral("三级幼儿园"),           QStringLiteral("未评等级幼儿园")};
    return items;
}

}  // namespace inspection::kindergarten
