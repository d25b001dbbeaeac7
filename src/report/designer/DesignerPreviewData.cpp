/*
 * Builds the preview's two inputs: a copy of the template run through the optional preparer, and
 * the provider's datasets or else the three-line sample.
 */
#include "report/designer/DesignerPreviewData.h"

#include "report/ReceiptSample.h"

ReportTemplate DesignerPreviewData::prepared(const ReportTemplate &design) const
{
    ReportTemplate copy = design;
    // Only the copy is changed; the design passed in stays as it was.
    if (preparer)
        preparer(copy);
    return copy;
}

ReportData DesignerPreviewData::current(bool *fromSample) const
{
    if (provider) {
        // An empty provider and a provider that returns nullopt both fall through to the sample.
        if (std::optional<ReportData> data = provider()) {
            if (fromSample)
                *fromSample = false;
            return std::move(*data);
        }
    }
    if (fromSample)
        *fromSample = true;
    return Sample();
}

ReportData DesignerPreviewData::Sample()
{
    return ReceiptSample::data(3);
}
