#include "offline/gui/NotKeptWatch.h"

#include <QTimer>
#include <algorithm>

#include "base/Clock.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "offline/OfflineJournal.h"
#include "offline/RollsNotKept.h"
#include "terminal/ShiftRule.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalStatus.h"

namespace kt {

namespace {

bool Holds(const std::vector<LostRollNumber>& numbers, const LostRollNumber& n) {
  return std::any_of(numbers.begin(), numbers.end(), [&n](const LostRollNumber& o) {
    return o.machCode.trimmed() == n.machCode.trimmed() &&
           o.jobDate.trimmed() == n.jobDate.trimmed() && o.rollNo.trimmed() == n.rollNo.trimmed();
  });
}

}  // namespace

NotKeptWatch::NotKeptWatch(TerminalHost& window, QString journalPath, QObject* parent)
    : QObject(parent),
      window_(window),
      numbersPath_(LostRollNumbersPath(journalPath)),
      timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("TimerNotKept"));
  timer_->setInterval(kNotKeptRecountMs);
  connect(timer_, &QTimer::timeout, this, &NotKeptWatch::Recount);
  timer_->start();
  if (OfflineJournal* journal = window_.Journal())
    connect(journal, &OfflineJournal::changed, this, &NotKeptWatch::Recount);
  connect(&window_.Database(), &DatabaseThread::answeringChanged, this, &NotKeptWatch::Recount);
  Recount();
}

void NotKeptWatch::Recount() {
  // A damaged file is said at start, by --check and at every pick; the count stands meanwhile.
  const Result<std::vector<LostRollNumber>> lost = ReadLostRollNumbers(numbersPath_);
  if (!lost) return;
  open_ = NumbersOfDaysNotOver(lost.value(), ShiftAt(window_.ClockSource().Now()).jobDate);
  Show();
  std::vector<LostRollNumber> unknown;
  for (const LostRollNumber& n : open_)
    if (!Holds(booked_, n)) unknown.push_back(n);
  DatabaseThread& database = window_.Database();
  // Only a database that answers is asked, and never behind an operation given up on.
  if (unknown.empty() || asking_ || !database.Answering() || database.Stuck()) return;
  asking_ = true;
  // A record set of its own: the window's may hold what an operation of its read.
  database.Post([this, &connector = database.Connector(), unknown] {
    DbRecordset rs;
    rs.Connection(connector);
    const Result<std::vector<LostRollNumber>> booked = FindBookedRollNumbers(rs, unknown);
    // Back on the window's thread; dropped with this watch should it be gone by then.
    QMetaObject::invokeMethod(this, [this, booked] {
      asking_ = false;
      if (booked) Booked(booked.value());
    });
  });
}

void NotKeptWatch::Booked(const std::vector<LostRollNumber>& booked) {
  for (const LostRollNumber& n : booked)
    if (!Holds(booked_, n)) booked_.push_back(n);
  Show();
}

void NotKeptWatch::Show() {
  const auto unbooked = std::count_if(
      open_.begin(), open_.end(), [this](const LostRollNumber& n) { return !Holds(booked_, n); });
  window_.StatusModel().SetRollsNotKept(static_cast<int>(unbooked));
}

}  // namespace kt
