#pragma once
// A long job of the office (laying out a preview, printing, writing a PDF or a workbook) runs on
// a thread of its own, so the window's thread stays free for the floor: the scale, SAVE, every
// touch. While it runs, a line at the foot of the window says how far it is, with a button that
// asks it to stop. The window hears the end on its own thread, and not at all once it is gone.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "print/JobProgress.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace kt {

// The progress line's names: the frame, its text and its button.
inline const QString kJobLineName = QStringLiteral("JobProgress");
inline const QString kJobTextName = QStringLiteral("JobProgressText");
inline const QString kJobCancelName = QStringLiteral("JobCancel");

class BackgroundJob : public QObject {
 public:
  // The progress line is a child of `host`, laid over its foot while a job runs.
  explicit BackgroundJob(QWidget* host);
  // A job still running is asked to stop; it ends on its own thread, unheard.
  ~BackgroundJob() override;

  bool Running() const { return shared_ != nullptr; }
  // Runs `work` on another thread. `line` words the progress line from what the work noted
  // (done, total); `ended` runs on the window's thread once the work returned, with whether it
  // was asked to stop. One job at a time: false, and nothing started, while one runs.
  bool Start(std::function<void(JobProgress&)> work, std::function<QString(int, int)> line,
             std::function<void(bool stopped)> ended);
  // What the cancel button does.
  void Stop();

 private:
  void Poll();
  void PlaceLine();
  bool eventFilter(QObject* watched, QEvent* event) override;

  struct Shared {
    JobProgress progress;
    std::atomic<bool> ended{false};
  };
  QWidget* host_;
  QFrame* frame_;
  QLabel* text_;
  QPushButton* cancel_;
  QTimer poll_;
  std::shared_ptr<Shared> shared_;
  std::function<QString(int, int)> line_;
  std::function<void(bool)> ended_;
};

}  // namespace kt
