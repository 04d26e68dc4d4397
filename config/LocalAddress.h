#pragma once

#include <QString>

namespace kt {

// The machine's first IPv4 address that is not a loopback address, in dotted decimal, taken
// from the interfaces that are up; empty when there is none.
QString MachineLocalIpv4();

}  // namespace kt
