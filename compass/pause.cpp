#include "compass/pause.h"

namespace sorvent {

host::Long countOut(host::Long limit)
{
    // volatile: every iteration really loads and stores the counter, so the loop cannot be
    // folded into its result.
    volatile host::Long counter = 0;
    while (counter <= limit) counter = counter + 1;
    return counter;
}

host::Long countOut(host::Long limit, const std::function<host::Status()>& keepWorking)
{
    // The same counter through the same values, in slices: a long pause (a Delay of 214000
    // counts 2.14e9 iterations, seconds of a processor) still ends when the host asks.
    volatile host::Long counter = 0;
    host::Long sliceEnd = 0;
    while (counter <= limit) {
        sliceEnd = limit - counter < kCountSlice ? limit : counter + kCountSlice - 1;
        if (counter > 0) host::check(keepWorking());
        while (counter <= sliceEnd) counter = counter + 1;
        if (sliceEnd == limit) break;
    }
    return counter;
}

}  // namespace sorvent
