#pragma once
// What a panel's controller may use of the terminal window: the working state, the record set,
// the site settings, the clock, the scale, and the few window-wide steps the handlers share.
// The window (terminal/gui/TerminalWindow) implements it; the controllers live on lower floors
// (orders/gui, rolls/gui) and are handed this instead of the window, so no include runs up.

class QTimer;
class QWidget;

namespace kt {

class Clock;
class DatabaseThread;
class DbRecordset;
class OfflineJournal;
class ScaleLink;
struct SiteSettings;
struct TerminalState;
enum class KeypadTarget;
class TerminalStatus;

class TerminalHost {
 public:
  virtual ~TerminalHost() = default;

  // The terminal window itself: the owner of message boxes and of the label window.
  virtual QWidget* Screen() = 0;
  virtual TerminalState& State() = 0;
  // The record set on the window's connection: used only by operations run on Database().
  virtual DbRecordset& DbRs() = 0;
  // The thread that owns the window's connection; every operation on DbRs runs there.
  virtual DatabaseThread& Database() = 0;
  virtual const Clock& ClockSource() const = 0;
  virtual const SiteSettings& Settings() const = 0;
  virtual ScaleLink& Scale() = 0;
  // The journal of rolls kept through a server outage; nullptr unless [offline] journal is on.
  virtual OfflineJournal* Journal() const = 0;
  virtual QTimer& Timer1() = 0;
  // What the service status and the metrics report: the save and the scale indicator add to it.
  virtual TerminalStatus& StatusModel() = 0;
  // How long the label window stays up after printing.
  virtual double LabelWaitSeconds() const = 0;

  virtual void SetShiftAndJobDate() = 0;
  virtual bool IsShiftCurrent() const = 0;
  // Shows `panel` and hides the others of SP1..SP6 and sspLot; SP7 is left as it is.
  virtual void ShowOnlyPanel(QWidget* panel) = 0;
  virtual void SetAllMachineColours(int bgr) = 0;
  // Lights the entry field the keypad now writes to; every other field goes back to idle.
  virtual void MarkInputField(KeypadTarget target) = 0;
};

}  // namespace kt
