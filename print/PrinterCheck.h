#pragma once
// The printer part of the site check: where labels go must take them. A PDF folder must exist and
// be writable by whoever runs the check (run it as the terminal's user); a printer must be a CUPS
// destination that accepts jobs and is not stopped.

#include "base/CheckItem.h"
#include "print/LabelOutput.h"

namespace kt {

CheckItem CheckLabelOutput(const LabelOutput& output);

}  // namespace kt
