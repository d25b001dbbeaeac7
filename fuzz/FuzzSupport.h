#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Installs a presenter that drops every message (a failure report per input
// would drown the fuzzer's output) and creates the core application object.
void InitFuzzing();

// The input as text, read as UTF-8 with invalid bytes replaced.
QString FuzzText(const uint8_t *data, size_t size);
