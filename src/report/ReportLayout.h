#pragma once

#include "report/ReportData.h"
#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"

// Runs a template over datasets and returns the pages as positioned
// primitives. Pure: no painting, no event processing, no file access except
// for picture objects that name a file instead of embedding their image.
//
// Rules:
// - the report title prints once at the top of the first page, the page
//   header at the top of every page (of the first too unless switched off),
//   the page footer at the bottom of every page, the summary once at the end;
// - a master data band prints once per row of its dataset; its child band
//   follows every row, except with fixed rows, where the child is the empty
//   row that fills up the last page before the data footer;
// - a band that does not fit below the last one starts a new page; a data
//   row is kept with its child, and the last row with the footer when the
//   footer keeps with its data;
// - when every master data band's dataset is empty or missing, and when the
//   template has no bands at all, the report has no pages (nothing to print);
// - a text object marked hideWhenEmpty whose text comes out empty or blank
//   leaves no primitive at all (no frame, no fill);
// - [Line] counts the rows of the band being printed from 1; outside a data
//   band it is the last row printed; fields of datasets not being iterated
//   come from their first row.
class ReportLayout
{
public:
    static ReportDocument run(const ReportTemplate &report, const ReportData &data);
};
