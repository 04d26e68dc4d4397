#pragma once
// Standard error of this process, taken into a file while the object lives: start-up failures
// write their reason there before the box.

#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QTemporaryFile>
#include <cstdio>

namespace kt::test {

class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    file_.open();
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StandardErrorCapture() { Restore(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // "device:inode" of the file standard error now goes to, as systemd writes $JOURNAL_STREAM.
  QByteArray StreamId() const {
    struct stat st {};
    ::fstat(file_.handle(), &st);
    return QByteArray::number(qulonglong(st.st_dev)) + ':' +
           QByteArray::number(qulonglong(st.st_ino));
  }

  // What was written, standard error given back.
  QString Take() {
    Restore();
    file_.seek(0);
    return QString::fromUtf8(file_.readAll());
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  QTemporaryFile file_;
  int saved_ = -1;
};

}  // namespace kt::test
