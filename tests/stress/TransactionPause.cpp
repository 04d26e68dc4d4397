/*
 * Makes kt_stress_in_transaction available on every SQLite connection opened after registration;
 * the plant's trigger calls it after each roll insert. It always returns NULL. Once
 * PauseInsideTransactions sets a positive maximum, it reports the roll and sleeps, keeping the
 * save's transaction open.
 */
#include "stress/TransactionPause.h"

#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

namespace kt::stress {

namespace {

int pauseMaxMs = 0;
std::function<void(const QString&)> pauseSaid;

void InTransaction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (pauseMaxMs > 0) {
    const unsigned char* roll = sqlite3_value_text(argv[0]);
    if (pauseSaid) pauseSaid(QString::fromUtf8(reinterpret_cast<const char*>(roll)));
    // The upper bound is exclusive, so maxMs 200 sleeps 1 to 200 ms.
    QThread::msleep(QRandomGenerator::global()->bounded(1, pauseMaxMs + 1));
  }
  sqlite3_result_null(context);
}

int Register(sqlite3* db, const char**, const sqlite3_api_routines*) {
  return sqlite3_create_function(db, "kt_stress_in_transaction", 1, SQLITE_UTF8, nullptr,
                                 InTransaction, nullptr, nullptr);
}

}  // namespace

void RegisterTransactionPause() {
  // SQLite calls an automatic extension with the signature of an extension's entry point.
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(Register));
}

void PauseInsideTransactions(int maxMs, std::function<void(const QString&)> said) {
  pauseMaxMs = maxMs;
  pauseSaid = std::move(said);
}

}  // namespace kt::stress
