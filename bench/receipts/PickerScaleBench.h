#pragma once

// The product picker's typed search over 100 000 and 1 000 000 products,
// through the character index and by the scan, named "scale/...".
void RegisterPickerScaleBenchmarks();
