#pragma once

#include <QString>
#include <QStringList>

// The value lists both record layouts share.
namespace inspection {

// The district drop-down of the record forms, in order.
const QStringList& form_districts();

// Orders district texts as the lists a bureau reads: the form's districts in the form's order,
// then any other text in name order. A map keyed with it lists its districts that way.
struct FormDistrictOrder {
    bool operator()(const QString& a, const QString& b) const;
};

// The districts the statistics total, in order after the whole city: the form's list with
// "己原区" in seventh place instead of "己县".
const QStringList& statistics_districts();
// The name of the statistics record of the whole city.
QString whole_city();

// The verdicts "合格", "基本合格", "不合格", in the order of the verdict flag fields.
const QStringList& verdict_items();

// "县城及以上", "乡镇中心幼儿园", "其他": the bureau windows' list of where a kindergarten or
// class lies.
const QStringList& locality_items();

}  // namespace inspection
