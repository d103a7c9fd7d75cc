#pragma once
// The needle's angle caption shown in Label1.

#include "host/types.h"

namespace sorvent {

// The decimal digits of degrees right-aligned in three character cells, then the degree
// sign: "  0°", " 45°", "999°". InvalidArgument (thrown as host::Failure) from 1000 on,
// where the padding would be negative.
host::String angleCaption(host::Integer degrees);

}  // namespace sorvent
