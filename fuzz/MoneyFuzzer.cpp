// Amount texts come from every price and quantity field and from the grid.
#include "FuzzSupport.h"
#include "core/AppError.h"
#include "money/Money.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    try {
        const double amount = MyHelper::ParseMoney(text);
        if (!std::isfinite(amount))
            return 0;
        const QString formatted = MyHelper::FormatMoney(amount);
        // A formatted amount always parses again.
        (void)MyHelper::ParseMoney(formatted);
        if (std::fabs(amount) < 1e15)
            (void)MyHelper::MoneyToUpper(amount);
        for (int position = 0; position <= 12; ++position)
            (void)MyHelper::GetMoneyDigit(formatted, position);
    } catch (const AppError &) {
    }
    return 0;
}
