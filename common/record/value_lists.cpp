/*
 * Holds the fixed value lists for districts, verdicts and localities, and the order in which
 * district texts are sorted. Each list is built on first use and then shared by reference.
 */
#include "common/record/value_lists.h"

namespace inspection {

const QStringList& form_districts() {
    static const QStringList districts{
        QStringLiteral("市直"),     QStringLiteral("甲区"),   QStringLiteral("乙区"),
        QStringLiteral("丙开发区"), QStringLiteral("丁特区"), QStringLiteral("戊市"),
        QStringLiteral("己县"),     QStringLiteral("庚县"),   QStringLiteral("辛县"),
        QStringLiteral("壬县"),     QStringLiteral("癸县")};
    return districts;
}

bool FormDistrictOrder::operator()(const QString& a, const QString& b) const {
    const auto place = [](const QString& district) {
        const qsizetype at = form_districts().indexOf(district);
        // Unknown texts all get the place after the last district, 11 for the present list, so
        // they sort behind the known ones. Their tie is then settled by comparing the texts.
        return at < 0 ? form_districts().size() : at;
    };
    const qsizetype place_a = place(a);
    const qsizetype place_b = place(b);
    return place_a != place_b ? place_a < place_b : a < b;
}

const QStringList& statistics_districts() {
    static const QStringList districts = [] {
        QStringList list = form_districts();
        // Index 6 is "己县" in form_districts, so inserting or moving an entry before it there would
        // replace the wrong district here.
        list[6] = QStringLiteral("己原区");
        return list;
    }();
    return districts;
}

QString whole_city() { return QStringLiteral("全市"); }

const QStringList& verdict_items() {
    static const QStringList items{QStringLiteral("合格"), QStringLiteral("基本合格"),
                                   QStringLiteral("不合格")};
    return items;
}

const QStringList& locality_items() {
    static const QStringList items{QStringLiteral("县城及以上"), QStringLiteral("乡镇中心幼儿园"),
                                   QStringLiteral("其他")};
    return items;
}

}  // namespace inspection
