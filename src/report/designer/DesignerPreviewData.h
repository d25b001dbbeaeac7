#pragma once

#include "report/ReportData.h"
#include "report/ReportTemplate.h"

#include <functional>
#include <optional>

// What the designer's preview prints: the datasets of the receipt selected
// in the receipt window when the program has installed a provider that
// gives them, else the sample receipt (ReceiptSample).
//
//   DesignerPreviewData::SetProvider([] { return selectedReceiptData(); });
//
// The provider returns nullopt when no receipt is selected; it runs on the
// interface thread each time a preview is asked for.
namespace DesignerPreviewData {

using Provider = std::function<std::optional<ReportData>()>;

void SetProvider(Provider provider);
bool HasProvider();

// The provider's data or the sample; *fromSample tells which.
ReportData Current(bool *fromSample = nullptr);

// What the program does to a template before it prints it (the logo of the
// print settings into its picture); the preview does the same to a copy.
using Preparer = std::function<void(ReportTemplate &)>;
void SetPreparer(Preparer preparer);
ReportTemplate Prepared(const ReportTemplate &design);
// The sample receipt: three lines.
ReportData Sample();

} // namespace DesignerPreviewData
