#pragma once
// An operator who keeps working at a terminal whatever its server does, for the window-latency
// run: round after round, from the home panel, the department and the machine's board, its shift
// history and back, an order picked and a weighed roll saved, then the order's lot list and its
// worker list opened and closed (the order picked again where a box took the operator away).
// Each touch is followed by a wait (the window's thread free meanwhile) until the window shows
// what the touch is for or a message box came, as an operator waits for an answer before the next
// touch, and comes 200 ms after the last answer at the quickest; every box is answered as an
// operator does (the run's MessageBoxGuard: Yes to a question, else its default) and counted. A
// touch that cannot be made, or a box instead of the panel the next touch needs, skips to the next
// part of the round.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

namespace kt::test {
class MessageBoxGuard;
class PlantFloor;
}  // namespace kt::test

namespace kt::stress {

struct OperatorTally {
  int touches = 0;       // controls pressed
  int answered = 0;      // the window showed what the touch was for
  int boxes = 0;         // a message box came instead (answered, and counted)
  int refused = 0;       // the control could not be touched (hidden, disabled, covered)
  int unanswered = 0;    // neither within the wait
  int labelled = 0;      // saves whose label was printed
  double longestMs = 0;  // the longest touch until its answer or box
  QStringList refusals;  // the first few reasons a touch was refused
};

class OperatorRounds {
 public:
  OperatorRounds(test::PlantFloor& floor, test::MessageBoxGuard& boxes);
  // Rounds until `ms` have passed since the call (a touch is not started after that).
  void WorkFor(int ms);
  const OperatorTally& Tally() const { return tally_; }

 private:
  enum class Outcome { Answered, Box, Refused, Unanswered };
  void Round();
  // The board of A-03, walked to from the home panel unless it shows; false when a touch on the
  // way was not answered with its panel.
  bool ToBoard();
  // The roll entry of A-03's order 1, picked from the board unless it is open.
  bool ToOrder();
  // Presses `control` and waits until `shown` holds or a box came.
  Outcome Touch(const QString& control, const std::function<bool()>& shown);
  bool TimeLeft() const { return clock_.elapsed() < until_; }

  test::PlantFloor& floor_;
  test::MessageBoxGuard& boxes_;
  OperatorTally tally_;
  QElapsedTimer clock_;
  qint64 until_ = 0;
};

}  // namespace kt::stress
