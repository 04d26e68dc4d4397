#pragma once
// The rolls a terminal stopped between storing and labelling: at start-up the rolls still noted
// as owing their label (rolls/LabelsOwed.h) are looked up in the database; those stored are
// listed over the panels with a reprint each and logged at warning, those not stored are dropped
// and logged.

#include <QObject>
#include <vector>

#include "rolls/LabelsOwed.h"

namespace kt {

class TerminalHost;
struct OfflineWidgets;

class LabelsOwedController : public QObject {
 public:
  LabelsOwedController(TerminalHost& window, const OfflineWidgets& lists);

  // The start-up look-up; run once, just after the controllers are attached.
  void CheckOwedLabels();
  void ReprintClicked(int row);

 private:
  void Fill();

  TerminalHost& window_;
  const OfflineWidgets& lists_;
  std::vector<OwedLabel> stored_;
};

}  // namespace kt
