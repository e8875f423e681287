#include "common/intake/intake_roster.h"

#include <QDir>

namespace inspection::intake {

RosterRead read_roster(const ProgramLayout& layout, const RecordKind& kind,
                       const std::optional<QString>& given) {
    const std::optional<QString> path = given ? given : layout.latest_year_archive();
    if (!path) return {};
    RecordEngine engine;
    const OpenError error = layout.open_from_outside(engine, *path);
    if (error != OpenError::none) {
        return {.roster = nullptr,
                .error = QStringLiteral("名册无法打开：%1：%2")
                             .arg(QDir::toNativeSeparators(*path), describe(error))};
    }
    std::optional<std::vector<bureau::NamedRecord>> records =
        bureau::read_named_records(engine, kind);
    if (!records) {
        return {
            .roster = nullptr,
            .error = QStringLiteral("名册无法读取：%1：%2")
                         .arg(QDir::toNativeSeparators(*path), describe(OpenError::unreadable))};
    }
    return {.roster = std::make_shared<const Roster>(Roster{*path, std::move(*records)}),
            .error = {}};
}

}  // namespace inspection::intake
