// The text of every template object is parsed for [dataset."Field"] parts.
#include "FuzzSupport.h"
#include "report/ReportExpression.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)ReportExpression::parse(FuzzText(data, size));
    return 0;
}
