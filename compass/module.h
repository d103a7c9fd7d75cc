#pragma once
// The Sorvent control server's module: its type library and its one class, Bussola.

#include "runtime/description.h"

namespace sorvent {

extern const rt::ClassDescription kBussolaClass;
extern const rt::ModuleDescription kModule;

// Dispatch identifiers of _Bussola.
inline constexpr host::DispId kDelayId = 0x68030000;
inline constexpr host::DispId kImpostaAngloId = 0x68030001;
inline constexpr host::DispId kDisegnaLancettaId = 0x60030003;
inline constexpr host::DispId kStartStopId = 0x60030005;

}  // namespace sorvent
