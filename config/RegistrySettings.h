#pragma once
// The twelve per-machine REG_ values, kept in GetSystemDir()/KXCONF_VUVU.ini, section
// [KXCONF_VUVU] (format: see config/IniText.h). No behaviour of the terminal depends on them.

#include <QString>

namespace kt {

// REG_USERID (0) .. REG_PRTSETPORTB (11); any other index: empty.
QString RegistryValueName(int index);

// The value named RegistryValueName(index); empty when the file, section or value is missing or
// the index has no name. A value holding a character 0 gives what stands before the first one,
// untrimmed; any other value is trimmed of blanks at both ends. Never fails.
QString ReadRegistrySetting(int index);

}  // namespace kt
