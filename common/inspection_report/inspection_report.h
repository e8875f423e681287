#pragma once

#include <QByteArray>
#include <QDate>

#include "common/bureau/summary_figures.h"

namespace inspection::bureautool {

// What the leadership's report shows: this year's summary, and with a comparison the archive of
// an earlier year.
struct LeadershipReport {
    const bureau::SummaryFigures& now;
    int year;    // this year's
    QDate date;  // the day the report is made
    const bureau::SummaryFigures* earlier = nullptr;
    int earlier_year = 0;
};

// The report as an A4 PDF: the title, the date, the records and their verdicts, the district
// table, a chart of the children and a stacked chart of the verdicts per district, and with an
// earlier year the change per district. Its text stays text, in an embedded CJK font. Empty when
// the document cannot be made.
QByteArray leadership_report_pdf(const LeadershipReport& report);

}  // namespace inspection::bureautool
