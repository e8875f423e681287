#pragma once

#include <QRectF>
#include <QString>
#include <vector>

// What pdftotext reads back from a PDF the system wrote.
namespace inspection::test_support {

// The PDF's text as pdftotext lays it out, a table row on a line: of one page (from 1), or of
// every page when page is 0. A failing pdftotext fails the test.
QString pdf_layout_text(const QString& pdf, int page = 0);

// A word of the PDF's text on a page (from 1) and its box, in points from the page's top left.
struct PdfWord {
    int page;
    QString text;
    QRectF box;
};
std::vector<PdfWord> pdf_words(const QString& pdf);

}  // namespace inspection::test_support
