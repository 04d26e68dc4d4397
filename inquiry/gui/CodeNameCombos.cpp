/*
 * Loads code/name rows through the database thread into two combo boxes at matching positions. It
 * also links two combos so that a position change in one is copied to the other.
 */
#include "inquiry/gui/CodeNameCombos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "database/DatabaseThread.h"
#include "inquiry/CodeNameRows.h"

namespace kt {

void FillCodeNameCombos(QComboBox* codeList, QComboBox* nameList, DatabaseThread& database,
                        const SqlStatement& select) {
  const Result<std::vector<CodeNameRow>> rows = OnDatabase(
      database,
      [&connector = database.Connector(), select] { return LoadCodeNameRows(connector, select); },
      DatabaseThread::Wait::Always);
  {
    // Blocked so that clearing and filling raise no currentIndexChanged for KeepInStep or others
    // to relay.
    const QSignalBlocker quietCodes(codeList), quietNames(nameList);
    codeList->clear();
    nameList->clear();
    if (rows) {
      for (const CodeNameRow& row : rows.value()) {
        nameList->addItem(ShownName(row.code, row.name));
        codeList->addItem(row.code);
      }
    }
    // Filled lists start without a selection, as empty ones do.
    codeList->setCurrentIndex(-1);
    // Adding the first item to an empty combo makes it current, so both indexes are reset.
    nameList->setCurrentIndex(-1);
  }
}

void KeepInStep(QComboBox* a, QComboBox* b) {
  QObject::connect(a, &QComboBox::currentIndexChanged, b, [b](int i) {
    // The inequality check keeps the two connections from echoing each other endlessly; -1 is
    // passed on too.
    if (b->currentIndex() != i) b->setCurrentIndex(i);
  });
  QObject::connect(b, &QComboBox::currentIndexChanged, a, [a](int i) {
    if (a->currentIndex() != i) a->setCurrentIndex(i);
  });
}

}  // namespace kt
