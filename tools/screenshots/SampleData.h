#pragma once

// Fills the current (empty, freshly created) database with what an office
// would have after a few weeks: name lists, products, accounts and receipts.
namespace SampleData {

void Fill();

} // namespace SampleData
