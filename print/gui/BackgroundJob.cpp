#include "print/gui/BackgroundJob.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

namespace kt {

namespace {

// How often the line is brought up to date and the end looked for: well inside the 100 ms in
// which a touch must be answered, and rare enough to cost the window nothing.
constexpr int kPollMs = 40;

}  // namespace

BackgroundJob::BackgroundJob(QWidget* host)
    : QObject(host),
      host_(host),
      frame_(new QFrame(host)),
      text_(new QLabel(frame_)),
      cancel_(new QPushButton(QStringLiteral("취소 (Cancel)"), frame_)) {
  frame_->setObjectName(kJobLineName);
  frame_->setFrameShape(QFrame::Box);
  frame_->setAutoFillBackground(true);
  text_->setObjectName(kJobTextName);
  text_->setTextFormat(Qt::PlainText);
  cancel_->setObjectName(kJobCancelName);
  auto* row = new QHBoxLayout(frame_);
  row->setContentsMargins(8, 4, 4, 4);
  row->addWidget(text_, 1);
  row->addWidget(cancel_);
  frame_->hide();
  connect(cancel_, &QPushButton::clicked, this, [this] { Stop(); });
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  host_->installEventFilter(this);
}

BackgroundJob::~BackgroundJob() {
  if (shared_) shared_->progress.Stop();
}

bool BackgroundJob::Start(std::function<void(JobProgress&)> work,
                          std::function<QString(int, int)> line,
                          std::function<void(bool stopped)> ended) {
  if (shared_) return false;
  shared_ = std::make_shared<Shared>();
  line_ = std::move(line);
  ended_ = std::move(ended);
  cancel_->setEnabled(true);
  text_->setText(line_(0, 0));
  PlaceLine();
  frame_->show();
  frame_->raise();
  QThreadPool::globalInstance()->start([shared = shared_, work = std::move(work)]() mutable {
    work(shared->progress);
    // What the work held goes here, not on the window's thread.
    work = nullptr;
    shared->ended.store(true);
  });
  poll_.start();
  return true;
}

void BackgroundJob::Stop() {
  if (!shared_) return;
  shared_->progress.Stop();
  cancel_->setEnabled(false);
}

void BackgroundJob::Poll() {
  if (!shared_) return;
  const auto [done, total] = shared_->progress.Noted();
  if (!shared_->ended.load()) {
    text_->setText(line_(done, total));
    return;
  }
  poll_.stop();
  frame_->hide();
  const bool stopped = shared_->progress.Stopped();
  shared_.reset();
  // The handler may start the next job.
  const auto ended = std::exchange(ended_, nullptr);
  line_ = nullptr;
  if (ended) ended(stopped);
}

void BackgroundJob::PlaceLine() {
  const int height = std::max(36, frame_->sizeHint().height());
  frame_->setGeometry(8, host_->height() - height - 8, std::max(0, host_->width() - 16), height);
}

bool BackgroundJob::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize) PlaceLine();
  return false;
}

}  // namespace kt
