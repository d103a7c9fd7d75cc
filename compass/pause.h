#pragma once
// The pause between two needle steps: a counted busy-wait, the only pause there is, so the
// compiler must not remove it. Its length depends on the speed of the processor.

#include <functional>

#include "host/status.h"
#include "host/types.h"

namespace sorvent {

// Counts a signed 32-bit counter from 0 while it is not greater than limit and returns how
// many iterations it counted: limit + 1 for a limit of 0 or more, none for a negative one.
host::Long countOut(host::Long limit);

// The same count, asking keepWorking between slices of kCountSlice iterations whether to go
// on: a failure ends the count there by throwing host::Failure with its status. A count of
// up to one slice never asks.
inline constexpr host::Long kCountSlice = 1 << 20;
host::Long countOut(host::Long limit, const std::function<host::Status()>& keepWorking);

}  // namespace sorvent
