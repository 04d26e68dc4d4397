#pragma once
// What a controller of the inquiry window FJFQ0107 may use of the window: its connection's thread
// and record set, the conditions as the boxes hold them, the report shown, where the office's
// files go, and the few window-wide steps the handlers share. The window (InquiryWindow)
// implements it and includes the controllers; they are handed this instead of the window, so no
// include of theirs runs back up to it.

#include <memory>

class QWidget;

namespace kt {

class DatabaseThread;
class DbRecordset;
class SaveFolder;
struct OfficeOutputSettings;
struct ProgressConditions;
struct ProgressReport;

class InquiryHost {
 public:
  virtual ~InquiryHost() = default;

  // The inquiry window itself: the owner of message boxes, the search dialog, the save dialogs
  // and the output's background job, and the window the print preview closes with.
  virtual QWidget* Screen() = 0;
  // The record set on the program's connection: used only by operations run on Database().
  virtual DbRecordset& InquiryRs() = 0;
  // The thread of the terminal's connection: every statement of the inquiry runs there.
  virtual DatabaseThread& Database() = 0;

  // The search conditions as the query sends them, read from the boxes.
  virtual ProgressConditions Conditions() const = 0;
  // The grid as it stands, with the conditions it was queried with, to be shared with work away
  // from the window's thread (a query may replace it meanwhile).
  virtual std::shared_ptr<const ProgressReport> SharedReport() const = 0;
  // The report shown before is let go away from the window's thread.
  virtual void SetShownReport(ProgressReport report) = 0;
  // Where the save dialogs of the workbook and the PDF start (the documents folder unless set).
  virtual const std::shared_ptr<SaveFolder>& SaveFolderInUse() const = 0;
  virtual const OfficeOutputSettings& OutputSettings() const = 0;

  // Enter becomes a move to the next control in tab order (never a section step inside the date
  // box, as a Tab keystroke sent to it would be).
  virtual void EnterAsTab() = 0;
};

}  // namespace kt
