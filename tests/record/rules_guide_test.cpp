#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "common/record/record_kind.h"

namespace inspection {
namespace {

// The guide lists the record rules between these two lines; what stands there is made from the
// rule tables below, so that the guide cannot drift from the rules the programs apply.
const QString block_start = QStringLiteral(
    "<!-- 规则表（由 tests/record/rules_guide_test.cpp 从规则表生成，请勿手改） -->");
const QString block_end = QStringLiteral("<!-- 规则表结束 -->");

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

QString generated_block() {
    return block_start + QStringLiteral("\n\n幼儿园：\n\n") + rule_rows(kindergarten_kind()) +
           QStringLiteral("\n学前班：\n\n") + rule_rows(preschool_kind()) + QLatin1Char('\n') +
           block_end;
}

TEST(RulesGuideTest, TheGuideListsTheRulesAsTheTablesHoldThem) {
    QFile guide(QStringLiteral(BUREAUTOOL_GUIDE));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    const qsizetype start = text.indexOf(block_start);
    const qsizetype end = text.indexOf(block_end);
    ASSERT_GE(start, 0) << "the guide lacks the rule block's first line";
    ASSERT_GT(end, start) << "the guide lacks the rule block's last line";
    const QString expected = generated_block();
    EXPECT_EQ(text.mid(start, end + block_end.size() - start), expected)
        << "replace the block in docs/bureautool.md with:\n"
        << expected.toStdString();
}

}  // namespace
}  // namespace inspection
