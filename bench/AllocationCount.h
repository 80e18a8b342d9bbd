#pragma once
// Every allocation of the benchmark binary through operator new is counted,
// so a benchmark can report how many its loop made.

namespace bench {

long AllocationCount();

}  // namespace bench
