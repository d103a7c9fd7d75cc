#pragma once
// Degrees to radians as the compass has always converted them: with pi taken as 3.1415, so
// every angle it draws is 0.99997 of its nominal value.

namespace sorvent {

// d x (3.1415 / 180), each step rounded to double. Never fails.
double Radianti(double degrees);

}  // namespace sorvent
