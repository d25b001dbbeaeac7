/*
 * Times the formatting of money amounts, their conversion to upper case and the parsing of money
 * text. Each benchmark cycles through a fixed set of inputs with a counter taken modulo the set's
 * size, so consecutive iterations see different sizes and signs.
 */
#include "money/Money.h"

#include <benchmark/benchmark.h>

namespace {

// Amounts of every size a receipt sees, cycled so no branch is always taken.
constexpr double Amounts[] = {0.0, 0.125, 12.5, 1234.56, 99999.99, 1234567.89, 123456789.12, -42.5};

void BM_FormatMoney(benchmark::State &state)
{
    // The counter only grows and the modulo picks the amount: the ninth call (i = 8) wraps back to
    // Amounts[0], 0.0.
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(MyHelper::FormatMoney(Amounts[i++ % std::size(Amounts)]));
}
BENCHMARK(BM_FormatMoney);

void BM_MoneyToUpper(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(MyHelper::MoneyToUpper(Amounts[i++ % std::size(Amounts)]));
}
BENCHMARK(BM_MoneyToUpper);

void BM_ParseMoney(benchmark::State &state)
{
    // Parsing gets its own four texts, each with two decimals, among them a negative one.
    const QString texts[] = {"0.00", "12.50", "1234567.89", "-42.50"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(MyHelper::ParseMoney(texts[i++ % std::size(texts)]));
}
BENCHMARK(BM_ParseMoney);

} // namespace

BENCHMARK_MAIN();
