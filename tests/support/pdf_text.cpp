/*
 * Runs pdftotext and returns either its laid-out text or the words with their boxes, parsed from
 * its -bbox output.
 */
#include "support/pdf_text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "support/linux_tool.h"

namespace inspection::test_support {
namespace {

QString pdftotext(const QStringList& arguments) {
    const LinuxToolRun ran = run_linux_tool(QStringLiteral("pdftotext"), arguments);
    // EXPECT rather than ASSERT, as a function returning a value cannot use ASSERT; whatever
    // output there was is still returned.
    EXPECT_EQ(ran.exit_code, 0) << "pdftotext";
    return QString::fromUtf8(ran.out);
}

}  // namespace

QString pdf_layout_text(const QString& pdf, int page) {
    QStringList arguments{QStringLiteral("-layout")};
    // First and last page are the same, so page 3 gives "-f 3 -l 3"; with 0 the options are left
    // out and the whole document is read.
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The final "-" sends the text to standard output, where the run collects it.
    return pdftotext(arguments << pdf << QStringLiteral("-"));
}

std::vector<PdfWord> pdf_words(const QString& pdf) {
    const QString html = pdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression page_or_word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& match : page_or_word.globalMatch(html)) {
        // The page alternative of the pattern has no groups, so its fifth capture is empty.
        // Matches come in document order: the first page tag raises the count from 0 to 1, and the
        // words after it get page 1.
        if (match.captured(5).isEmpty()) {
            ++page;
            continue;
        }
        const QPointF top_left(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottom_right(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.push_back({page, match.captured(5), QRectF(top_left, bottom_right)});
    }
    return words;
}

}  // namespace inspection::test_support
