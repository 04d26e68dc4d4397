#include "database/DatabaseThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <map>

#include "base/OperationsLog.h"
#include "database/DbConnector.h"

namespace kt {

namespace {

// Drops what an operator does while a window waits for the database: a press, a touch, a key.
class OperatorInputDrop : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

struct DatabaseThread::Pending {
  struct Entry {
    QEventLoop* loop = nullptr;
    bool done = false;
  };
  std::map<quint64, Entry> waits;
  OperatorInputDrop drop;
};

DatabaseThread::DatabaseThread(DbConnector& connector, QObject* parent)
    : QObject(parent),
      connector_(connector),
      thread_(new QThread),
      context_(new QObject),
      pending_(std::make_shared<Pending>()) {
  clock_.start();
  thread_->setObjectName(QStringLiteral("kt-database"));
  context_->moveToThread(thread_);
  answering_ = connector_.IsOpen();
  // The connection made before (at start-up) goes with the connector: Qt lets a connection be
  // used only on the thread that holds its driver.
  connector_.SetHomeThread(thread_);
  thread_->start();
}

DatabaseThread::~DatabaseThread() {
  QThread* home = thread();
  // The connector goes back to this object's thread, where its owner ends it.
  QMetaObject::invokeMethod(context_, [this, home] {
    delete probeTimer_;
    probeTimer_ = nullptr;
    connector_.SetHomeThread(home);
    QThread::currentThread()->quit();
  });
  // An operation still out ends within its time limits: a statement's (its cancel included) and a
  // login's. It uses the connector and the window's record set, so they must not go before it.
  const int endWaitS = connector_.QueryTimeout() + connector_.Target().loginTimeout + 1;
  if (thread_->wait(static_cast<unsigned long>(endWaitS) * 1000)) {
    delete context_;
    delete thread_;
    return;
  }
  // A server that answers neither a statement nor its cancel nor a new login: the program ends
  // without it. Destroying a running QThread would abort, so the thread is left to end with the
  // process.
  LogDatabaseFailure(QStringLiteral("database thread: an operation was still waiting at the end"));
}

void DatabaseThread::SetIdleProbe(int seconds) {
  QMetaObject::invokeMethod(context_, [this, seconds] {
    if (!probeTimer_) {
      probeTimer_ = new QTimer(context_);
      connect(probeTimer_, &QTimer::timeout, context_, [this] { Probe(); });
    }
    if (seconds <= 0) {
      probeTimer_->stop();
      return;
    }
    // Looked at four times per period, so an idle period is never more than a quarter late.
    probePeriodMs_ = seconds * 1000;
    probeTimer_->setInterval(probePeriodMs_ / 4);
    probeTimer_->start();
  });
}

void DatabaseThread::Probe() {
  // A checkpoint a reader held up after a commit is finished as soon as the reader lets go: the
  // committed rolls must not stay in PATH-wal alone. It never waits, nor goes to a server.
  if (connector_.CheckpointPending()) connector_.CheckpointIfPending();
  if (clock_.elapsed() - lastWorkMs_.load() < probePeriodMs_) return;
  lastWorkMs_ = clock_.elapsed();
  NoteAnswering(connector_.Answers());
}

void DatabaseThread::ProbeNow() {
  QMetaObject::invokeMethod(context_, [this] {
    lastWorkMs_ = clock_.elapsed();
    NoteAnswering(connector_.Answers());
  });
}

void DatabaseThread::NoteAnswering(bool answering) {
  if (answering_.exchange(answering) != answering) emit answeringChanged(answering);
}

void DatabaseThread::Post(std::function<void()> work) {
  QMetaObject::invokeMethod(context_, [this, work = std::move(work)] {
    work();
    lastWorkMs_ = clock_.elapsed();
  });
}

bool DatabaseThread::Run(std::function<void()> work, Wait wait) {
  const quint64 id = ++nextId_;
  pending_->waits[id] = {};
  QMetaObject::invokeMethod(context_, [this, id, work = std::move(work)] {
    work();
    lastWorkMs_ = clock_.elapsed();
    NoteAnswering(connector_.IsOpen());
    QMetaObject::invokeMethod(this, [this, id] { Finished(id); });
  });

  QEventLoop loop;
  pending_->waits[id].loop = &loop;
  if (waits_++ == 0) QCoreApplication::instance()->installEventFilter(&pending_->drop);
  QTimer face;
  face.setSingleShot(true);
  connect(&face, &QTimer::timeout, this, [this] {
    if (faceShown_) return;
    faceShown_ = true;
    emit waitingShown(true);
  });
  face.start(kWaitFaceMs);
  QTimer limit;
  limit.setSingleShot(true);
  connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  if (wait == Wait::Bounded && waitLimitMs_ > 0) limit.start(waitLimitMs_);
  if (!pending_->waits[id].done) loop.exec();

  const bool done = pending_->waits[id].done;
  pending_->waits.erase(id);
  if (!done) ++abandoned_;
  if (--waits_ == 0) QCoreApplication::instance()->removeEventFilter(&pending_->drop);
  if (waits_ == 0 && faceShown_) {
    faceShown_ = false;
    emit waitingShown(false);
  }
  if (waits_ == 0 && abandoned_ == 0) emit idle();
  return done;
}

QString DatabaseThread::WaitRanOutText() const {
  return QStringLiteral("the database did not answer within %1 s (save_wait_s)")
      .arg(waitLimitMs_ / 1000.0);
}

void DatabaseThread::Finished(quint64 id) {
  const auto it = pending_->waits.find(id);
  if (it == pending_->waits.end()) {
    // An operation whose wait ran out has ended at last.
    if (--abandoned_ == 0 && waits_ == 0) emit idle();
    return;
  }
  it->second.done = true;
  if (it->second.loop) it->second.loop->quit();
}

}  // namespace kt
