#pragma once
// FJFQ0107, the progress inquiry window: a modeless top-level window beside the terminal, with
// its own record set on the program's connection. It builds its controls, fills the condition
// lists, puts the conditions to their start values and hands the query, the lookups and the
// office output to its controllers. Closing it by BTNEXIT or the close box is Data_Exit.

#include <QVariant>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "database/DbRecordset.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/ProgressReport.h"
#include "inquiry/gui/InquiryHost.h"
#include "inquiry/gui/InquiryLayoutBuilder.h"
#include "inquiry/gui/OfficeOutputSettings.h"
#include "print/SaveFolder.h"

namespace kt {

class CodeLookupController;
class DatabaseThread;
class ProgressQueryController;

class InquiryWindow : public QWidget, public InquiryHost {
  Q_OBJECT

 public:
  InquiryWindow(DatabaseThread& database, const Clock& clock, QWidget* parent = nullptr);
  ~InquiryWindow() override;

  InquiryWidgets& Widgets() { return w_; }
  const Clock& ClockSource() const { return clock_; }

  // InquiryHost
  QWidget* Screen() override { return this; }
  DbRecordset& InquiryRs() override { return inquiryRs_; }
  DatabaseThread& Database() override { return database_; }
  ProgressConditions Conditions() const override;
  std::shared_ptr<const ProgressReport> SharedReport() const override { return shown_; }
  void SetShownReport(ProgressReport report) override {
    shown_ = std::make_shared<const ProgressReport>(std::move(report));
  }
  const std::shared_ptr<SaveFolder>& SaveFolderInUse() const override { return saveFolder_; }
  const OfficeOutputSettings& OutputSettings() const override { return output_; }
  void EnterAsTab() override { focusNextChild(); }

  // The grid as it stands, with the conditions it was queried with (for export and print).
  const ProgressReport& ShownReport() const { return *shown_; }
  void SetSaveFolder(std::shared_ptr<SaveFolder> folder) { saveFolder_ = std::move(folder); }
  void SetOutputSettings(const OfficeOutputSettings& settings) { output_ = settings; }

  void sbForm_Default();
  void Data_Query();
  QVariant fnDataQuery(const QString& kind);
  void Data_Exit();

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
