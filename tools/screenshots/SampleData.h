#pragma once

// Fills the current (empty, freshly created) database with what an office
// would have after a few weeks: name lists, products, accounts and receipts.
namespace SampleData {

void Fill();

// What the administrator's checks find after those weeks: more receipts of
// 21 April 2015, one of them deleted and one voided, some numbers never
// stored, and the operation log of 20 and 21 April with its chain.
void FillChecks();

} // namespace SampleData
