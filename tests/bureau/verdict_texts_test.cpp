// How a verdict command names the records it reaches, in its question and its messages.
#include <gtest/gtest.h>

#include "common/bureau/verdict_texts.h"

namespace inspection::bureau {
namespace {

// Up to three records are all named, and a single one stands without a count. From four on, three
// names are followed by 等 and the number of all records, not of those left out: five classes give
// three names and 5.
TEST(VerdictTexts, NamesAFewRecordsAndCountsTheRest) {
    struct Case {
        QStringList names;
        // Holds the measure word together with the noun, since the text puts it straight after the
        // number.
        QString unit;
        QString named;
    };
    const QString kindergartens = QStringLiteral("所幼儿园");
    const std::vector<Case> cases = {
        {{"甲园"}, kindergartens, "甲园"},
        {{"甲园", "乙园"}, kindergartens, "甲园、乙园共 2 所幼儿园"},
        {{"甲园", "乙园", "丙园"}, kindergartens, "甲园、乙园、丙园共 3 所幼儿园"},
        {{"甲园", "乙园", "丙园", "丁园"}, kindergartens, "甲园、乙园、丙园等 4 所幼儿园"},
        {{"一班", "二班", "三班", "四班", "五班"},
         QStringLiteral("个学前班"),
         "一班、二班、三班等 5 个学前班"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(named_records_text(c.names, c.unit), c.named);
    }
}

TEST(VerdictTexts, ARecordIsCalledByItsNameElseItsCode) {
    EXPECT_EQ(record_label(QStringLiteral("甲园"), QStringLiteral("370200001")),
              QStringLiteral("甲园"));
    // An empty name falls back to the code, and only when both are empty does the fixed text stand
    // in.
    EXPECT_EQ(record_label(QString(), QStringLiteral("370200001")), QStringLiteral("370200001"));
    EXPECT_EQ(record_label(QString(), QString()), QStringLiteral("（无名称）"));
}

TEST(VerdictTexts, AChangedVerdictTellsWhatTheRecordHoldsNow) {
    // Each entry is name, code, verdict and date. The second has neither name nor verdict, so it
    // is called 2 and told as 未年检; the third has no date, and its brackets hold the verdict alone.
    const std::vector<ChangedVerdict> changed = {
        {"甲园", "1", "合格", "2021年6月1日"},
        {"", "2", "", ""},
        {"丙园", "3", "不合格", ""},
        {"丁园", "4", "基本合格", "2021年6月2日"},
    };
    EXPECT_EQ(changed_verdicts_text({changed[0]}, QStringLiteral("所幼儿园")),
              QStringLiteral("甲园（现为“合格”，2021年6月1日）"));
    // The limit of three names holds here too: 丁园 is only counted in the 4, and its verdict is not
    // told.
    EXPECT_EQ(
        changed_verdicts_text(changed, QStringLiteral("所幼儿园")),
        QStringLiteral("甲园（现为“合格”，2021年6月1日）、2（现为未年检）、丙园（现为“不合格”）"
                       "等 4 所幼儿园"));
}

}  // namespace
}  // namespace inspection::bureau
