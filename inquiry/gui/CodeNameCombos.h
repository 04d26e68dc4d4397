#pragma once
// A pair of parallel drop-down lists (codes in one, names in the other, at the same positions)
// filled from the first two columns of a statement, and kept at the same list position.

#include "database/SqlBuilder.h"

class QComboBox;

namespace kt {

class DatabaseThread;

// FillCodeNameCombos: both lists emptied, then one entry per row in each. A statement that does
// not run or finds nothing leaves both lists empty without a selection.
void FillCodeNameCombos(QComboBox* codeList, QComboBox* nameList, DatabaseThread& database,
                        const SqlStatement& select);

// Whichever list changes position, the other takes the same one.
void KeepInStep(QComboBox* a, QComboBox* b);

}  // namespace kt
