/*
 * Drives one simulated operator through rounds of touches on a test plant floor until a time
 * budget runs out. WorkFor starts the clock and repeats Round. Round visits the board and the
 * history, saves a weighed roll, and opens and closes the lot and worker lists, reaching its
 * panels through ToBoard and ToOrder, which skip the walk when the panel already shows. Every
 * press goes through Touch, which spaces the touches, waits for the panel or a message box, and
 * adds to the shared tally.
 */
#include "stress/OperatorRounds.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "gui/support/OperatorStep.h"
#include "gui/support/PlantFloor.h"
#include "print/LabelFields.h"
#include "stress/OperatorSteps.h"

namespace kt::stress {

namespace {

// Longer than a touch on a hung server waits today (twice the statement limit).
constexpr int kAnswerWaitMs = 45000;
// An operator's next touch comes this long after the answer to the last, at the quickest.
constexpr int kTouchPauseMs = 200;
const QString kMachine = QStringLiteral("A-03");
const QString kSerial = QStringLiteral("1");

// The machine button captioned `caption`, 0 when none is shown.
int MachineButton(const TerminalWidgets& w, const QString& caption) {
  // Index 0 is skipped, so a result of 0 can mean that no button matched.
  for (int k = 1; k < static_cast<int>(w.machines.BTN_HO.size()); ++k)
    if (!w.machines.BTN_HO[k]->isHidden() && w.machines.BTN_HO[k]->text() == caption) return k;
  return 0;
}

}  // namespace

OperatorRounds::OperatorRounds(test::PlantFloor& floor, test::MessageBoxGuard& boxes)
    : floor_(floor), boxes_(boxes) {}

void OperatorRounds::WorkFor(int ms) {
  until_ = ms;
  clock_.start();
  while (TimeLeft()) Round();
}

OperatorRounds::Outcome OperatorRounds::Touch(const QString& control,
                                              const std::function<bool()>& shown) {
  // Once time is up no press starts and Refused is returned untallied, so every later step of the
  // round falls through at once.
  if (!TimeLeft()) return Outcome::Refused;
  QTest::qWait(kTouchPauseMs);
  ++tally_.touches;
  // The number of boxes already seen is kept, so only boxes opened after this press count as its
  // answer.
  const size_t boxesBefore = boxes_.Seen().size();
  QElapsedTimer touch;
  touch.start();
  if (!floor_.Op().Press(control)) {
    ++tally_.refused;
    const QString why = test::OperatorStep::TakeLastRefusal();
    // Only the first three distinct reasons are kept.
    if (tally_.refusals.size() < 3 && !tally_.refusals.contains(why)) tally_.refusals << why;
    return Outcome::Refused;
  }
  const auto boxCame = [&] { return boxes_.Seen().size() > boxesBefore; };
  // qWaitFor runs the event loop while it waits, so the window's thread stays free to answer.
  const bool came = QTest::qWaitFor([&] { return shown() || boxCame(); }, kAnswerWaitMs);
  // Unanswered touches count too, so one that got no answer records about kAnswerWaitMs, 45000 ms.
  tally_.longestMs = std::max(tally_.longestMs, touch.nsecsElapsed() / 1e6);
  // A box outranks the panel: when both came, the touch counts as Box, not Answered.
  if (boxCame()) {
    tally_.boxes += static_cast<int>(boxes_.Seen().size() - boxesBefore);
    return Outcome::Box;
  }
  if (!came) {
    ++tally_.unanswered;
    return Outcome::Unanswered;
  }
  ++tally_.answered;
  return Outcome::Answered;
}

bool OperatorRounds::ToBoard() {
  TerminalWidgets& w = floor_.W();
  // The walk is skipped when the board panel shows and order serial 1 has a non-zero slot on it.
  if (!w.board.SP3->isHidden() && test::SlotOfSerial(w, kSerial)) return true;
  test::LeaveAlone(floor_.Window());
  if (Touch(QStringLiteral("BTN_S(1)"), [&] { return MachineButton(w, kMachine) > 0; }) !=
      Outcome::Answered)
    return false;
  // The machine's button index is looked up only after the department press has shown it.
  const QString machine = QStringLiteral("BTN_HO(%1)").arg(MachineButton(w, kMachine));
  return Touch(machine, [&] {
           return !w.board.SP3->isHidden() && test::SlotOfSerial(w, kSerial);
         }) == Outcome::Answered;
}

bool OperatorRounds::ToOrder() {
  TerminalWidgets& w = floor_.W();
  if (!w.entry.SP4->isHidden() && w.entry.SPUP->isHidden()) return true;
  if (!ToBoard()) return false;
  // The order button is found by serial 1's slot. The touch is answered once the entry panel shows
  // a roll number.
  return Touch(QStringLiteral("BTNORD(%1)").arg(test::SlotOfSerial(w, kSerial)), [&] {
           return !w.entry.SP4->isHidden() && !w.entry.LBLROLL_NO->text().isEmpty();
         }) == Outcome::Answered;
}

void OperatorRounds::Round() {
  TerminalWidgets& w = floor_.W();
  constexpr auto kAnswered = Outcome::Answered;
  // Each round from the home panel, as after a break.
  test::LeaveAlone(floor_.Window());
  // A list still open over the panels is closed first, as the operator would.
  if (!w.worker.SP7->isHidden())
    Touch(QStringLiteral("BTNCLOSE"), [&] { return w.worker.SP7->isHidden(); });
  if (!w.lot.sspLot->isHidden())
    Touch(QStringLiteral("btnLot_Close"), [&] { return w.lot.sspLot->isHidden(); });
  if (!ToBoard()) return;
  if (Touch(QStringLiteral("BTNSNOW"), [&] { return !w.history.SP6->isHidden(); }) == kAnswered)
    Touch(QStringLiteral("BTNBEFORE"), [&] { return w.history.SP6->isHidden(); });
  if (ToOrder()) {
    // The label's file name is worked out from the roll number shown before the press, and the
    // wait ends when that file appears.
    const QString label = LabelPdfFileName(w.entry.LBLROLL_NO->text());
    // Light rolls: the order's target weight lasts the whole run, so its pick is not refused
    // as over-produced.
    test::ScaleShows(w, QStringLiteral("1.%1kg").arg(10 + tally_.touches % 90));
    Touch(QStringLiteral("BTNSAVE"), [&] { return floor_.Pdfs().contains(label); });
    // A label counts only if its file exists right after the wait.
    if (floor_.Pdfs().contains(label)) ++tally_.labelled;
  }
  // ToOrder is called again before each list, since the save or a box may have left the entry
  // panel.
  if (ToOrder() &&
      Touch(QStringLiteral("LBLLOT_NO"), [&] { return !w.lot.sspLot->isHidden(); }) == kAnswered)
    Touch(QStringLiteral("btnLot_Close"), [&] { return w.lot.sspLot->isHidden(); });
  if (ToOrder() &&
      Touch(QStringLiteral("LBLWORKER"), [&] { return !w.worker.SP7->isHidden(); }) == kAnswered)
    Touch(QStringLiteral("BTNCLOSE"), [&] { return w.worker.SP7->isHidden(); });
}

}  // namespace kt::stress
