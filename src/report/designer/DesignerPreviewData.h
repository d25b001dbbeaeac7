#pragma once

#include "report/ReportData.h"
#include "report/ReportTemplate.h"

#include <functional>
#include <optional>

// What the designer's preview prints: the datasets the provider gives (the
// receipt selected in the receipt window), else the sample receipt
// (ReceiptSample); and the template as the preparer leaves it. The program
// hands the designer one of these; without a provider and a preparer the
// preview shows the sample over the template as designed.
//
//   DesignerPreviewData preview{[] { return selectedReceiptData(); }, {}};
//   ReportDesigner::edit(path, folder, preview, this);
//
// The provider returns nullopt when no receipt is selected; it runs on the
// interface thread each time a preview is asked for.
struct DesignerPreviewData {
    using Provider = std::function<std::optional<ReportData>()>;
    // What the program does to a template before it prints it (the logo of
    // the print settings into its picture); the preview does the same to a
    // copy.
    using Preparer = std::function<void(ReportTemplate &)>;

    Provider provider;
    Preparer preparer;

    // The provider's data or the sample; *fromSample tells which.
    ReportData current(bool *fromSample = nullptr) const;
    // A copy of the design, prepared as for printing.
    ReportTemplate prepared(const ReportTemplate &design) const;

    // The sample receipt: three lines.
    static ReportData Sample();
};
