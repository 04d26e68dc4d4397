#include "terminal/gui/TerminalWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include "base/OperationsLog.h"
#include "database/DatabaseThread.h"
#include "database/DbConnector.h"
#include "offline/OfflineJournal.h"
#include "offline/OfflineTexts.h"
#include "offline/gui/NotKeptWatch.h"
#include "offline/gui/OfflineWidgetsBuilder.h"
#include "offline/gui/ServerOrKept.h"
#include "scale/ScaleLink.h"
#include "terminal/ShiftRule.h"
#include "terminal/gui/OperatorInputWatch.h"
#include "terminal/gui/TerminalControllers.h"
#include "terminal/gui/TerminalLayout.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ProgramWindowWatch.h"
#include "widgets/ServerWaitLine.h"
#include "widgets/TerminalStyle.h"
#include "widgets/WidgetEvents.h"

namespace kt {

namespace {

// One of the program's own windows other than message boxes: the label window, the inquiry
// window, the report viewer. Null (focus gone to another application) and windows that are no
// form of the program are not.
bool IsOtherProgramWindow(const QWindow* window) {
  if (!window) return false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == window) return IsProgramWindow(top);
  return false;
}

// Every ten seconds.
constexpr int kLabelCountTicks = 10000 / kTimerIntervalMs;

}  // namespace

TerminalWindow::TerminalWindow(DbConnector& connector, SiteSettings settings, const Clock& clock,
                               QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint),
      settings_(std::move(settings)),
      database_(std::make_unique<DatabaseThread>(connector)),
      clock_(clock),
      timer1_(new QTimer(this)),
      silenceWatch_(settings_.scalePort, settings_.scaleSilentWarnSeconds) {
  setObjectName(QStringLiteral("FRMFAC"));
  setGeometry(0, 0, 1024, 768);
  setFixedSize(1024, 768);

  dbRs_.Connection(connector);
  // From the next connection on: the start connects with it already, a test's fixture does not.
  connector.SetQueryTimeout(settings_.queryTimeoutSeconds);
  if (settings_.offlineJournal) {
    journal_ =
        std::make_unique<OfflineJournal>(*database_, RollJournalPath(), settings_.offlineKeepDays);
    // Without its file the terminal works as it would with the journal off.
    if (const Status opened = journal_->Open(); !opened) {
      LogDatabaseFailure(QStringLiteral("roll journal not usable: ") + opened.error());
      journal_.reset();
      journalUnusable_ = true;
    }
  }
  // Only what shows at start is built before the first paint (see event()); with a journal kept
  // the outage band and the labels to replace may show at start too.
  BuildStartScreen(this, w_);
  if (journal_) {
    BuildOfflineWidgets(this, w_.offline);
    outage_ = AttachOutageController(*this, w_.offline);
    connect(journal_.get(), &OfflineJournal::changed, this, [this] {
      // The journal's own probe found the database back: the window's connection is asked at
      // once rather than at its next idle probe, so the status follows the server.
      if (!journal_->IsOffline() && !database_->Answering()) database_->ProbeNow();
      RefreshDatabaseStatus(true);
    });
  }
  // With the journal on a slow server counts as away: the window waits save_wait_s at most and
  // goes on with the journal. Without it there is nothing to go on with: the operation's own
  // outcome is waited for, at most one statement time limit.
  if (journal_) database_->SetWaitLimit(settings_.saveWaitSeconds * 1000);
  database_->SetIdleProbe(settings_.probeSeconds);
  connect(database_.get(), &DatabaseThread::answeringChanged, this,
          &TerminalWindow::DatabaseAnswering);
  new ServerWaitLine(*database_, this);
  if (journal_) new NotKeptWatch(*this, journal_->Store().Path(), this);
  RefreshDatabaseStatus(true);

  // Until the first tick replaces it, the hidden job date shows today in the display form.
  w_.topBar.LBLDATE->setText(DisplayDateText(clock_.Now().date()));

  scale_ = std::make_unique<ScaleLink>(settings_.scalePort, this);
  scale_->SetStatusHandler([this](const QString& kor, const QString& eng) {
    w_.home.LBLCONN->setText(kor);
    w_.home.LBLCONN_ENG->setText(eng);
  });
  scale_->SetWeightHandler(
      [this](const QString& weight) { Widgets().entry.LBLWEIGHT->setText(weight); });
  scale_->SetHoldPredicate([this] { return !Widgets().entry.SPUP->isHidden(); });

  new OperatorInputWatch(*this, state_.IdleMs);

  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kTimerIntervalMs);
  connect(timer1_, &QTimer::timeout, this, &TerminalWindow::TimerTick);
  timer1_->start();

  // Coming back to the terminal means focus moving to it from another of the program's windows.
  // A message box is part of the handler that shows it, and focus handed back by another
  // application (a notification, a screen locker) is no return either: counting them would drop
  // the roll being entered at the next tick.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
    // Without a window manager the focus a touch asked for can arrive after its window closed
    // (the inquiry's close touched while the preview had just taken the focus with it): a
    // window no longer on screen is no return to come, and counting it would undo the
    // operator's next touch on the terminal.
    if (focus != ShownIn() && focus && focus->isVisible() && IsOtherProgramWindow(focus))
      returnPending_ = true;
  });
  // The return runs when the other window closes, whatever the window system says: without a
  // window manager the activation would come with the operator's next touch and undo it.
  new ProgramWindowWatch(*this, [this] { ReturnFromOtherWindow(); });

  // A touch, a click or a key that comes before the hidden part is built builds it first, so no
  // handler ever meets a control that is not there yet.
  qApp->installEventFilter(this);
}

TerminalWindow::~TerminalWindow() = default;

TerminalWidgets& TerminalWindow::Widgets() {
  BuildHiddenPart();
  return w_;
}

void TerminalWindow::BuildHiddenPart() {
  if (hiddenPartBuilt_) return;
  hiddenPartBuilt_ = true;
  qApp->removeEventFilter(this);
  BuildHiddenPanels(w_);
  if (!journal_) {
    BuildOfflineWidgets(this, w_.offline);
    outage_ = AttachOutageController(*this, w_.offline);
    // Asked for and not there: the next outage would stop the saves, so the band says so now.
    if (journalUnusable_) {
      w_.offline.LBLOFFLINE->setText(kJournalUnusableBandText);
      w_.offline.LBLOFFLINE->show();
      w_.offline.LBLOFFLINE->raise();
    }
  }
  ConnectTopBar();
  controllers_ = AttachControllers(*this, w_);
}

bool TerminalWindow::eventFilter(QObject* watched, QEvent* e) {
  // What can start a handler; the pointer entering or moving over the window starts none.
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      BuildHiddenPart();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, e);
}

QWindow* TerminalWindow::ShownIn() const {
  // Under --kiosk the terminal is shown through the stage's scene: the stage's window is its own.
  if (const QGraphicsProxyWidget* proxy = graphicsProxyWidget(); proxy && proxy->scene()) {
    const QList<QGraphicsView*> views = proxy->scene()->views();
    if (!views.isEmpty()) return views.first()->window()->windowHandle();
  }
  return window()->windowHandle();
}

OfflineJournal* TerminalWindow::Journal() const { return journal_.get(); }

bool TerminalWindow::event(QEvent* e) {
  if (e->type() == QEvent::Paint && !hiddenPartPosted_) {
    // Queued behind the paint: the start screen is on the glass before the rest is made.
    hiddenPartPosted_ = true;
    QTimer::singleShot(0, this, &TerminalWindow::BuildHiddenPart);
  }
  if (e->type() == QEvent::WindowActivate) {
    if (!shownOnce_ || returnPending_) Activate();
    shownOnce_ = true;
    returnPending_ = false;
  }
  return QWidget::event(e);
}

void TerminalWindow::closeEvent(QCloseEvent* e) {
  // The terminal window is the program: closing it by any means ends the program, even while
  // another of its windows is still open.
  Data_Exit();
  QWidget::closeEvent(e);
}

void TerminalWindow::Activate() {
  // The next tick performs the idle return: home panel, fresh shift, cleared weight.
  state_.IdleMs = kIdleReturnMs;
  state_.EntryOpen = false;
  // No connection is opened here: a closed one (its database file gone, a statement out of time)
  // is opened by the next statement, and an activation must not wait for a hung server's login.
  Rs232Conn();
  state_.LocalIp = settings_.EffectiveLocalIp();
}

void TerminalWindow::ReturnFromOtherWindow() {
  if (leaving_) return;
  returnPending_ = false;  // the activation that may follow is this same return
  Activate();
  IdleReturn();
}

bool TerminalWindow::Rs232Conn() { return scale_->Rs232Conn(); }

void TerminalWindow::SetShiftAndJobDate() {
  const ShiftLabels s = ShiftAt(clock_.Now());
  // Statements kept for the shift before name its date and day or night: they never run again.
  if (s.shift != w_.topBar.LBLDN->text() || s.jobDate != w_.topBar.LBLDATE->text())
    database_->Post(
        [&connector = database_->Connector()] { connector.Statements().ForgetStatementTexts(); });
  w_.topBar.LBLDN->setText(s.shift);
  w_.topBar.LBLDATE1->setText(s.jobDate1);
  w_.topBar.LBLDATE->setText(s.jobDate);
}

bool TerminalWindow::IsShiftCurrent() const {
  return ShiftTextAt(clock_.Now()) == w_.topBar.LBLDN->text();
}

void TerminalWindow::ShowOnlyPanel(QWidget* panel) {
  BuildHiddenPart();
  for (QFrame* p : {w_.home.SP1, w_.exit.SP2, w_.board.SP3, w_.entry.SP4, w_.entry.SP5,
                    w_.history.SP6, w_.lot.sspLot})
    if (p != panel) p->hide();
  if (panel) panel->show();
}

void TerminalWindow::SetAllMachineColours(int bgr) {
  BuildHiddenPart();
  for (int k = 1; k < static_cast<int>(w_.machines.BTN_HO.size()); ++k)
    SetBackColor(w_.machines.BTN_HO[k], static_cast<VbColor>(bgr));
}

void TerminalWindow::MarkInputField(KeypadTarget target) {
  BuildHiddenPart();
  for (QFrame* f : {w_.entry.SPLOT_NO, w_.entry.SPRPM, w_.entry.SPROLL_COUNT, w_.entry.SPWEIGHT})
    SetBackColor(f, kFieldIdle);
  if (target == KeypadTarget::kRollCount) {
    SetBackColor(w_.entry.SPROLL_COUNT, kFieldReady);
    state_.Draft.rollCount.clear();
    w_.entry.LBLROLL_COUNT->clear();
  }
}

void TerminalWindow::RefreshDatabaseStatus(bool withLabels) {
  // The server's state, journal on or off: what the last statement or the idle probe found, and
  // not answering while an operation given up on still waits for it.
  const bool online = database_->Answering() && !database_->Stuck();
  if (!journal_) {
    status_.SetDatabase(online, 0, 0);
    return;
  }
  int labels = status_.LabelsToReplace();
  if (withLabels) {
    ticksSinceLabelCount_ = 0;
    if (const Result<std::vector<JournalRoll>> rolls = journal_->Store().LabelsToReplace(); rolls)
      labels = static_cast<int>(rolls->size());
  }
  status_.SetDatabase(online, journal_->KeptCount(), labels);
}

void TerminalWindow::DatabaseAnswering(bool answering) {
  // Gone: offline now rather than at the next failed touch. Back: the journal's own probe finds
  // it and sends what waits before the terminal goes online.
  if (!answering && journal_) journal_->NoteDatabaseAway();
  RefreshDatabaseStatus(false);
}

void TerminalWindow::TimerTick() {
  // A label reprinted from the list changes no journal state: its count is read now and then.
  RefreshDatabaseStatus(++ticksSinceLabelCount_ >= kLabelCountTicks);
  silenceWatch_.Check(status_, clock_.Now());
  if (!state_.EntryOpen) state_.IdleMs += kTimerIntervalMs;
  // Never under a handler waiting for the database: it goes on with the panel it showed.
  if (state_.IdleMs > kIdleReturnMs - 1 && !database_->Waiting()) IdleReturn();
}

void TerminalWindow::IdleReturn() {
  BuildHiddenPart();
  SetShiftAndJobDate();
  w_.entry.LBLWEIGHT->setText(QStringLiteral("0.0"));
  ShowOnlyPanel(w_.home.SP1);  // SP7 stays as it is
  ShowDepartmentPrompt(w_.home, true);
  state_.IdleMs = 0;
  for (int k = 1; k < static_cast<int>(w_.machines.BTN_HO.size()); ++k) {
    SetBackColor(w_.machines.BTN_HO[k], kMachineNormal);
    w_.machines.BTN_HO[k]->hide();
  }
  for (int k = 1; k < static_cast<int>(w_.machines.BTN_S.size()); ++k) w_.machines.BTN_S[k]->show();
}

void TerminalWindow::ConnectTopBar() {
  OnDoubleClick(w_.topBar.LBL, [this] { ToggleExitPanel(); });
  connect(w_.exit.cmdEXIT, &QPushButton::clicked, this, &TerminalWindow::ConfirmExit);
  OnClick(w_.topBar.LBLDATE1, [this] {
    if (RefusedOffline(*this)) return;
    emit inquiryRequested();
  });
}

void TerminalWindow::ToggleExitPanel() {
  state_.EntryOpen = false;
  SetAllMachineColours(kMachineNormal);
  state_.KeyTarget = KeypadTarget::kNone;
  if (!w_.exit.SP2->isHidden()) {
    ShowOnlyPanel(w_.home.SP1);
    w_.exit.TXTPW->clear();
    return;
  }
  ShowOnlyPanel(w_.exit.SP2);
  w_.exit.TXTPW->clear();
  w_.exit.TXTPW->setFocus();
}

void TerminalWindow::ConfirmExit() {
  if (w_.exit.TXTPW->text() == settings_.exitCode) {
    LogExitByCode();
    leaving_ = true;
    CloseProgram();
    return;
  }
  // A wrong code returns home without a word; the typed text stays until the next toggle.
  LogExitCodeRefused();
  ShowOnlyPanel(w_.home.SP1);
  SetAllMachineColours(kMachineNormal);
}

void TerminalWindow::CloseProgram() {
  // The program's other windows go first: inquiry, label and report viewer.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const QString name = top->objectName();
    if (name == QLatin1String("FJFQ0107") || name == QLatin1String("FRMPRT") ||
        name == QLatin1String("FrmRptView"))
      top->close();
  }
  Data_Exit();
}

void TerminalWindow::Data_Exit() {
  timer1_->stop();
  dbRs_.CloseRs();
  emit exitRequested();
}

}  // namespace kt
