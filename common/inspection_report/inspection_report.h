#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "common/bureau/summary_figures.h"

namespace inspection::inspection_report {

// What the inspection report (年检报告) shows: this year's summary, and with a comparison the
// archive of an earlier year.
struct InspectionReport {
    const bureau::SummaryFigures& now;
    int year;    // this year's
    QDate date;  // the day the report is made
    const bureau::SummaryFigures* earlier = nullptr;
    int earlier_year = 0;
    QString creator;  // the program that makes it, named in the document's properties
};

// The report as an A4 PDF for the leadership: the title, the date, the records and their
// verdicts, the district table, a chart of the children and a stacked chart of the verdicts per
// district, and with an earlier year the change per district. Its text stays text, in an embedded
// CJK font. Empty when the document cannot be made. Drawing needs a QGuiApplication (the fonts).
QByteArray inspection_report_pdf(const InspectionReport& report);

}  // namespace inspection::inspection_report
