#pragma once
// A test binary that compiles counting_new.cpp in replaces the global operator new with one that
// counts: what must never allocate is checked by the count before and after.

namespace kal::test {

/// Allocations through operator new since the program began.
long allocationCount();

} // namespace kal::test
