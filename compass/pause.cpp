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

}  // namespace sorvent
