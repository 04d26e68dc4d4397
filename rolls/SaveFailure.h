#pragma once
// What stopped a roll save, for the window's choice of text: the database full (trying again
// cannot help), the roll number stored by another terminal first (the order must be picked again
// for a fresh number), or anything else.

#include <QString>

namespace kt {

enum class SaveFailure { Other, DatabaseFull, NumberTaken };

// From the failure SaveRoll returned.
SaveFailure SaveFailureOf(const QString& reason);

}  // namespace kt
