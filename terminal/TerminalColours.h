#pragma once
// The plant's colours that behaviour sets and reads back, defined once for the rules (kt_core)
// and the windows (kt_gui alike): 24-bit numbers with red in the low byte
// (red + 256 * green + 65536 * blue). A number with the high bit set names a system colour by its
// index; the windows map it to the application palette.

#include <cstdint>

namespace kt {

using VbColor = std::uint32_t;

// Machine buttons BTN_HO.
inline constexpr VbColor kMachineNormal = 13822956;    // &H00D2EBEC, pale khaki
inline constexpr VbColor kMachineSelected = 12632256;  // &H00C0C0C0, grey of the picked machine

// Order board: back colours of BTNORD(i) and BTNEND(i).
inline constexpr VbColor kOrderNormal = 0xE6D9D9;  // pale blue-grey
inline constexpr VbColor kOrderOver = 0x8080FF;    // light red: over target, or nothing missing

// Order board: text colours of LBLORD_TARGETS(i), LBLORD_MAKE(i) and LBLMI(i).
inline constexpr VbColor kSystemButtonText = 0x80000012;  // the palette's button text
inline constexpr VbColor kColourZeroWeight = 0x808080;    // grey: a target or made of 0 or less
inline constexpr VbColor kColourShortfall = 0x0000C0;     // dark red: weight still missing
inline constexpr VbColor kColourFulfilled = 0x0080FF;     // orange: nothing missing

inline constexpr bool IsSystemColour(VbColor colour) { return (colour & 0x80000000u) != 0; }

// Roll entry: the panel SSPanel23 behind the fabric name, by the order's company.
inline constexpr VbColor kColourPanelCompany0002 = 0xC0FFFF;   // light yellow
inline constexpr VbColor kColourPanelOtherCompany = 0xFFFFC0;  // light cyan

// Roll entry: the field panels that take keypad input.
inline constexpr VbColor kFieldReady = 10209479;  // (199, 200, 155): the field taking keys
inline constexpr VbColor kFieldIdle = 16777215;   // white

}  // namespace kt
