#include "compass/radianti.h"

namespace sorvent {

namespace {
// The double nearest to 3.1415 (0x400921CAC083126F), not the full-precision pi.
constexpr double kPi = 3.1415;
constexpr double kRadiansPerDegree = kPi / 180;
}  // namespace

double Radianti(double degrees) { return degrees * kRadiansPerDegree; }

}  // namespace sorvent
