#pragma once
// Collects what the program writes through Qt logging while it lives, so tests can read the
// operations log line by line: "category message", and the line as it would reach stderr.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace kt::test {

class LogCapture {
 public:
  LogCapture() {
    current() = this;
    previous_ = qInstallMessageHandler(&Handle);
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    current() = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The messages of a category, in order.
  QStringList Lines(const QString& category) const {
    QStringList out;
    for (const Entry& e : entries_)
      if (e.category == category) out << e.message;
    return out;
  }
  // Every message as formatted for stderr (time, category, message).
  QStringList Formatted() const {
    QStringList out;
    for (const Entry& e : entries_) out << e.formatted;
    return out;
  }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    QString category, message, formatted;
  };
  static LogCapture*& current() {
    static LogCapture* c = nullptr;
    return c;
  }
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current())
      current()->entries_.push_back({QString::fromLatin1(context.category ? context.category : ""),
                                     message, qFormatLogMessage(type, context, message)});
  }

  QtMessageHandler previous_ = nullptr;
  QList<Entry> entries_;
};

}  // namespace kt::test
