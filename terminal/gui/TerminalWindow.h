#pragma once
// FRMFAC, the terminal window: one frameless touch screen of stacked panels. It owns the working
// state, the record set and the scale link; each subsystem's handlers live in their own
// controllers, which are handed this window.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DbRecordset.h"
#include "terminal/ScaleSilenceWatch.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "terminal/TerminalStatus.h"
#include "terminal/gui/TerminalWidgets.h"

namespace kt {

class DatabaseThread;
class DbConnector;
class OfflineJournal;
class ScaleLink;

class TerminalWindow : public QWidget, public TerminalHost {
  Q_OBJECT

 public:
  TerminalWindow(DbConnector& connector, SiteSettings settings, const Clock& clock,
                 QWidget* parent = nullptr);
  ~TerminalWindow() override;

  // Every control of the window. What is hidden at start is built right after the first paint;
  // reaching for the widgets before that builds it at once.
  TerminalWidgets& Widgets();
  QWidget* Screen() override { return this; }
  TerminalState& State() override { return state_; }
  DbRecordset& DbRs() override { return dbRs_; }
  DatabaseThread& Database() override { return *database_; }
  const Clock& ClockSource() const override { return clock_; }
  const SiteSettings& Settings() const override { return settings_; }
  ScaleLink& Scale() override { return *scale_; }
  // The journal of rolls kept through a server outage; nullptr unless [offline] journal is on
  // and its file could be opened.
  OfflineJournal* Journal() const override;
  QTimer& Timer1() override { return *timer1_; }
  TerminalStatus& StatusModel() override { return status_; }
  // How long the label window stays up after printing: three seconds on the floor.
  double LabelWaitSeconds() const override { return labelWaitSeconds_; }
  void SetLabelWaitSeconds(double seconds) { labelWaitSeconds_ = seconds; }

  // Form_Activate: arms the idle return, reopens a database connection that was closed because
  // its file went away, reconnects the scale, reads the PC's address. Runs at the first display
  // and whenever the terminal gets the focus back from another of the program's windows (not
  // from a message box, not from another application), or once another of the program's windows
  // has closed and left the terminal alone on screen (ReturnFromOtherWindow).
  void Activate();
  bool Rs232Conn();
  void SetShiftAndJobDate() override;
  bool IsShiftCurrent() const override;
  // Shows `panel` and hides the others of SP1..SP6 and sspLot; SP7 is left as it is.
  void ShowOnlyPanel(QWidget* panel) override;
  void SetAllMachineColours(int bgr) override;
  void MarkInputField(KeypadTarget target) override;
  void TimerTick();
  void Data_Exit();
  // Closes the program's other windows, then Data_Exit: the exit panel's code and a stop asked
  // for from outside end the program the same way.
  void CloseProgram();

 signals:
  // The right exit code was given: the program ends.
  void exitRequested();
  // LBLDATE1 was touched: the inquiry window opens beside the terminal.
  void inquiryRequested();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void IdleReturn();
  // Form_Activate and the idle return at once, when the label window, inquiry or report viewer
  // closed: the operator sees the home panel before the next touch, which then does what it shows.
  void ReturnFromOtherWindow();
  void ToggleExitPanel();
  void ConfirmExit();
  void ConnectTopBar();
  // The machine buttons, the panels hidden at start and every handler; once.
  void BuildHiddenPart();
  // The database's part of the status: online, rolls waiting, labels to replace.
  void RefreshDatabaseStatus(bool withLabels);
  // The database thread found the database gone or back (an operation's outcome, its probe).
  void DatabaseAnswering(bool answering);
  // The window the terminal is shown in: its own, or the kiosk stage's.
  QWindow* ShownIn() const;

  TerminalWidgets w_;
  TerminalState state_;
  TerminalStatus status_;
  DbRecordset dbRs_;
  SiteSettings settings_;
  // Owns the connection from here on: every statement of the window runs on its thread.
  std::unique_ptr<DatabaseThread> database_;
  const Clock& clock_;
  QTimer* timer1_;  // a child named "Timer1", found by name like every control
  double labelWaitSeconds_ = 3.0;
  bool shownOnce_ = false;      // the first activation is the first display
  bool returnPending_ = false;  // focus went to another of the program's windows since
  bool leaving_ = false;        // the exit code was given: the other windows close for good
  bool hiddenPartBuilt_ = false;
  bool hiddenPartPosted_ = false;
  std::unique_ptr<ScaleLink> scale_;
  ScaleSilenceWatch silenceWatch_;
  int ticksSinceLabelCount_ = 0;
  std::unique_ptr<OfflineJournal> journal_;
  bool journalUnusable_ = false;  // [offline] journal on, its file not usable
  std::unique_ptr<QObject> outage_;
  std::vector<std::unique_ptr<QObject>> controllers_;
};

}  // namespace kt
