/*
 * Finds a file's layout by opening it with each field count in turn, kindergarten first, going on
 * only after wrong_layout.
 */
#include "common/record/either_layout.h"

#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"

namespace inspection {

OpenError open_either_layout(RecordEngine& engine, const QString& path, const QString& password,
                             Trust trust, int& field_count) {
    for (const int layout : {kindergarten_field_count, preschool_field_count}) {
        const OpenError error = engine.open_record_file(path, QString(), password, layout, trust);
        if (error != OpenError::wrong_layout) {
            // Also set when opening failed for another reason; left untouched when neither layout
            // fits.
            field_count = layout;
            return error;
        }
    }
    return OpenError::wrong_layout;
}

}  // namespace inspection
