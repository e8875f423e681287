/*
 * Builds the two licence texts on the first call and returns that same list afterwards.
 */
#include "common/record/preschool_fields.h"

namespace inspection::preschool {

const QStringList& licence_items() {
    static const QStringList items{QStringLiteral("取得"), QStringLiteral("未取得")};
    return items;
}

}  // namespace inspection::preschool
