#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <utility>

#include "common/record/record_kind.h"

namespace inspection {
namespace {

// The guide lists the record rules, and the bounds of the changes since last year, each between
// two such lines; what stands there is made from the tables below, so that the guide cannot
// drift from the rules the programs apply.
struct GuideBlock {
    QString start;
    QString end;
};
const GuideBlock rule_block = {QStringLiteral("<!-- 规则表（由程序的规则表生成，请勿手改） -->"),
                               QStringLiteral("<!-- 规则表结束 -->")};
const GuideBlock bound_block = {
    QStringLiteral("<!-- 变化界限表（由程序的界限表生成，请勿手改） -->"),
    QStringLiteral("<!-- 变化界限表结束 -->")};

QString number(double value) { return QString::number(value, 'g', 10); }

QString range_words(const RangeRule& rule) {
    if (rule.lower && rule.upper) {
        return QStringLiteral("在 %1 到 %2 之间").arg(number(*rule.lower), number(*rule.upper));
    }
    return rule.lower ? QStringLiteral("不小于 %1").arg(number(*rule.lower))
                      : QStringLiteral("不大于 %1").arg(number(*rule.upper));
}

QString sum_words(const RecordKind& kind, const SumRule& rule) {
    QStringList parts;
    for (const int part : rule.parts) parts.append(field_label(kind, part));
    return QStringLiteral("等于 %1 之和").arg(parts.join(QStringLiteral("、")));
}

// One table row per rule of the kind, in the order the check lists them.
QString rule_rows(const RecordKind& kind) {
    QString rows = QStringLiteral("| 字段 | 规则 |\n|---|---|\n");
    const auto row = [&](int field, const QString& rule) {
        rows += QStringLiteral("| %1 | %2 |\n").arg(field_label(kind, field), rule);
    };
    for (const RangeRule& rule : kind.rules.ranges) row(rule.field, range_words(rule));
    for (const PartRule& rule : kind.rules.parts) {
        row(rule.part, QStringLiteral("不超过 %1").arg(field_label(kind, rule.whole)));
    }
    for (const SumRule& rule : kind.rules.sums) row(rule.whole, sum_words(kind, rule));
    row(kind.name, QStringLiteral("不为空（只有空格也算空）"));
    if (kind.code) row(*kind.code, QStringLiteral("9 个字符（按 GBK 计字节，汉字计 2 个）"));
    row(kind.district,
        QStringLiteral("表单所列的区县之一：%1").arg(kind.districts.join(QStringLiteral("、"))));
    return rows;
}

// One table row per change bound of the kind, in the order the comparison lists the changes.
QString bound_rows(const RecordKind& kind) {
    QString rows = QStringLiteral("| 字段 | 相对界限 | 绝对界限 | 区县合计 |\n|---|---|---|---|\n");
    for (const ChangeBound& bound : kind.rules.changes) {
        rows += QStringLiteral("| %1 | %2% | %3 | %4 |\n")
                    .arg(field_label(kind, bound.field), number(bound.relative * 100),
                         number(bound.absolute),
                         kind.totalled.contains(bound.field) ? QStringLiteral("比较")
                                                             : QStringLiteral("不比较"));
    }
    return rows;
}

QString generated_block(const GuideBlock& block, QString (*rows)(const RecordKind&)) {
    return block.start + QStringLiteral("\n\n幼儿园：\n\n") + rows(kindergarten_kind()) +
           QStringLiteral("\n学前班：\n\n") + rows(preschool_kind()) + QLatin1Char('\n') +
           block.end;
}

TEST(RulesGuideTest, TheGuideListsTheRulesAndTheChangeBoundsAsTheTablesHoldThem) {
    QFile guide(QStringLiteral(BUREAUTOOL_GUIDE));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    for (const auto& [block, rows] :
         {std::pair{rule_block, &rule_rows}, std::pair{bound_block, &bound_rows}}) {
        SCOPED_TRACE(block.start.toStdString());
        const qsizetype start = text.indexOf(block.start);
        const qsizetype end = text.indexOf(block.end);
        ASSERT_GE(start, 0) << "the guide lacks the block's first line";
        ASSERT_GT(end, start) << "the guide lacks the block's last line";
        const QString expected = generated_block(block, rows);
        EXPECT_EQ(text.mid(start, end + block.end.size() - start), expected)
            << "replace the block in docs/bureautool.md with:\n"
            << expected.toStdString();
    }
}

}  // namespace
}  // namespace inspection
