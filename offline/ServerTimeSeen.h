#pragma once
// The server's clock read beside the terminal's, so the two can be compared later.

#include <QDateTime>
#include <QString>

namespace kt {

class Clock;
class DbRecordset;

struct ServerTimeSeen {
  QString server;      // style 120; empty when it could not be read
  QDateTime terminal;  // the terminal's clock as the answer came
};

// Reads the server's time with rs (the order close's statement); a failure leaves `server` empty
// and costs nothing else: the roll is stored already.
ServerTimeSeen ReadServerTimeSeen(DbRecordset& rs, const Clock& clock);

}  // namespace kt
