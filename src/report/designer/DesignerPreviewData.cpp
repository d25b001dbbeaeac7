#include "report/designer/DesignerPreviewData.h"

#include "report/ReceiptSample.h"

namespace DesignerPreviewData {

namespace {

Provider &provider()
{
    static Provider p;
    return p;
}

Preparer &preparer()
{
    static Preparer p;
    return p;
}

} // namespace

void SetPreparer(Preparer p)
{
    preparer() = std::move(p);
}

ReportTemplate Prepared(const ReportTemplate &design)
{
    ReportTemplate copy = design;
    if (preparer())
        preparer()(copy);
    return copy;
}

void SetProvider(Provider p)
{
    provider() = std::move(p);
}

bool HasProvider()
{
    return bool(provider());
}

ReportData Current(bool *fromSample)
{
    if (provider()) {
        if (std::optional<ReportData> data = provider()()) {
            if (fromSample)
                *fromSample = false;
            return std::move(*data);
        }
    }
    if (fromSample)
        *fromSample = true;
    return Sample();
}

ReportData Sample()
{
    return ReceiptSample::data(3);
}

} // namespace DesignerPreviewData
