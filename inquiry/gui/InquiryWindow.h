#pragma once
// FJFQ0107, the progress inquiry window: a modeless top-level window beside the terminal, with
// its own record set on the program's connection. It builds its controls, fills the condition
// lists, puts the conditions to their start values and hands the query, the lookups and the
// office output to its controllers. Closing it by BTNEXIT or the close box is Data_Exit.

#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/FreeLater.h"
#include "database/DbRecordset.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/ProgressReport.h"
#include "inquiry/gui/InquiryLayoutBuilder.h"
#include "print/ReportPrinter.h"
#include "print/SaveFolder.h"

namespace kt {

// What the site says of the office's output (terminal.ini).
struct OfficeOutputSettings {
  int previewPagesMax = 2000;  // [inquiry] preview_pages_max: more pages ask first
  // [inquiry] printer, [printer] name and pdf_dir; without them the print dialog starts where Qt
  // does.
  std::optional<ReportPrinterSettings> printers;
};

class CodeLookupController;
class DatabaseThread;
class ProgressQueryController;

class InquiryWindow : public QWidget {
  Q_OBJECT

 public:
  InquiryWindow(DatabaseThread& database, const Clock& clock, QWidget* parent = nullptr);
  ~InquiryWindow() override;

  InquiryWidgets& Widgets() { return w_; }
  DbRecordset& InquiryRs() { return inquiryRs_; }
  // The thread of the terminal's connection: every statement of the inquiry runs there.
  DatabaseThread& Database() { return database_; }
  const Clock& ClockSource() const { return clock_; }

  // The search conditions as the query sends them, read from the boxes.
  ProgressConditions Conditions() const;
  // The grid as it stands, with the conditions it was queried with (for export and print).
  const ProgressReport& ShownReport() const { return *shown_; }
  // The same, to be shared with work away from the window's thread (a query may replace it
  // meanwhile).
  std::shared_ptr<const ProgressReport> SharedReport() const { return shown_; }
  // Where the save dialogs of the workbook and the PDF start (the documents folder unless set).
  void SetSaveFolder(std::shared_ptr<SaveFolder> folder) { saveFolder_ = std::move(folder); }
  const std::shared_ptr<SaveFolder>& SaveFolderInUse() const { return saveFolder_; }
  void SetOutputSettings(const OfficeOutputSettings& settings) { output_ = settings; }
  const OfficeOutputSettings& OutputSettings() const { return output_; }
  // The report shown before is let go away from the window's thread.
  void SetShownReport(ProgressReport report) {
    FreeLater(std::exchange(shown_, std::make_shared<const ProgressReport>(std::move(report))));
  }

  void sbForm_Default();
  void Data_Query();
  QVariant fnDataQuery(const QString& kind);
  void Data_Exit();
  // EnterAsTab: Enter becomes a move to the next control in tab order (never a section step
  // inside the date box, as a Tab keystroke sent to it would be).
  void EnterAsTab() { focusNextChild(); }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void InitCombos();
  void ClearGrid();
  void ConnectFrame();

  DatabaseThread& database_;
  const Clock& clock_;
  DbRecordset inquiryRs_;
  InquiryWidgets w_;
  std::shared_ptr<const ProgressReport> shown_ = std::make_shared<const ProgressReport>();
  std::shared_ptr<SaveFolder> saveFolder_ = std::make_shared<SaveFolder>();
  OfficeOutputSettings output_;
  ProgressQueryController* query_ = nullptr;
  CodeLookupController* lookups_ = nullptr;
  std::vector<std::unique_ptr<QObject>> controllers_;
  bool exiting_ = false;
};

}  // namespace kt
