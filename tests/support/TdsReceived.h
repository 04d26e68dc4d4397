#pragma once
// What a test SQL Server received, request by request and connection by connection: SQL batches
// with their text, calls, transaction manager requests and cancels. Kept so a test can say what
// the terminal sent on a connection after the server stopped answering it, which is what a
// server whose session is stuck (or a firewall that swallows it) would have to cope with.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "support/TdsTokens.h"

namespace kt::test {

class TdsReceived {
 public:
  struct Request {
    int connection = 0;    // the server's count of accepted connections, from 1
    QString what;          // "batch: TEXT", "call", "begin", "commit", "rollback", "cancel", ...
    bool answered = true;  // false: the server was hung and never answered it
  };

  // Called on the server's thread for each whole message.
  void Note(int connection, uint8_t type, const std::string& message, bool answered) {
    std::lock_guard lock(mutex_);
    requests_.push_back({connection, Describe(type, message), answered});
  }

  // Called on the server's thread when the client closed connection `connection`.
  void NoteClosed(int connection) {
    std::lock_guard lock(mutex_);
    closed_.push_back(connection);
  }

  // Whether the client has closed its end of connection `connection`.
  bool Closed(int connection) const {
    std::lock_guard lock(mutex_);
    return std::find(closed_.begin(), closed_.end(), connection) != closed_.end();
  }

  // The connections on which a request went unanswered.
  std::vector<int> HungConnections() const {
    std::vector<int> hung;
    for (const Request& r : Requests())
      if (!r.answered && std::find(hung.begin(), hung.end(), r.connection) == hung.end())
        hung.push_back(r.connection);
    return hung;
  }

  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // Every request that came on a connection after one of its requests went unanswered, except
  // the driver's cancel of that request: what the client sent on a connection it should have
  // given up. Each as "connection N: what".
  QStringList SentAfterAHang() const {
    QStringList sent;
    std::vector<int> hung;
    for (const Request& r : Requests()) {
      const bool after = std::find(hung.begin(), hung.end(), r.connection) != hung.end();
      if (after && r.what != QLatin1String("cancel"))
        sent << QStringLiteral("connection %1: %2").arg(r.connection).arg(r.what);
      if (!r.answered && r.what != QLatin1String("cancel") && !after) hung.push_back(r.connection);
    }
    return sent;
  }

 private:
  static QString Describe(uint8_t type, const std::string& message) {
    switch (type) {
      case tds::kSqlBatch:
        return QStringLiteral("batch: ") + tds::BatchText(message).simplified();
      case tds::kRpc:
        return QStringLiteral("call ") + CallText(tds::AfterHeaders(message)).simplified();
      case tds::kAttention:
        return QStringLiteral("cancel");
      case tds::kTransaction: {
        const std::string body = tds::AfterHeaders(message);
        const int step = body.size() < 2
                             ? -1
                             : static_cast<uint8_t>(body[0]) | (static_cast<uint8_t>(body[1]) << 8);
        if (step == tds::kBeginTransaction) return QStringLiteral("begin");
        if (step == tds::kCommitTransaction) return QStringLiteral("commit");
        if (step == tds::kRollbackTransaction) return QStringLiteral("rollback");
        return QStringLiteral("transaction request %1").arg(step);
      }
      default:
        return QStringLiteral("packet type %1").arg(type);
    }
  }

  // A remote procedure call's procedure (its name, or the server's own by number: sp_cursoropen
  // is 2, sp_executesql 10) and its first text argument (NTEXT or NVARCHAR), the statement:
  // "sp 2: ROLLBACK".
  static QString CallText(const std::string& body) {
    size_t at = 0;
    auto u16 = [&](size_t where) {
      return where + 2 <= body.size()
                 ? static_cast<uint8_t>(body[where]) | (static_cast<uint8_t>(body[where + 1]) << 8)
                 : -1;
    };
    const int nameLength = u16(at);
    if (nameLength < 0) return {};
    at += 2;
    QString call;
    if (nameLength == 0xffff) {
      call = QStringLiteral("sp %1").arg(u16(at));
      at += 2;
    } else {
      call = Utf16At(body, at, static_cast<size_t>(nameLength));
      at += 2 * static_cast<size_t>(nameLength);
    }
    at += 2;  // option flags
    // The parameters up to the first text: each a name, a status, a type and a value. Only the
    // whole numbers a cursor call puts before its statement are stepped over.
    while (at < body.size()) {
      at += 1 + 2 * static_cast<uint8_t>(body[at]) + 1;
      if (at + 2 > body.size()) break;
      const auto type = static_cast<uint8_t>(body[at]);
      if (type == 0x26) {  // INTN: its size, then the value's length and bytes
        at += 2;
        if (at >= body.size()) break;
        at += 1 + static_cast<uint8_t>(body[at]);
        continue;
      }
      QString text;
      if (type == 0x63 && at + 14 <= body.size()) {  // NTEXT: size, collation, length, text
        at += 1 + 4 + 5;
        const uint32_t bytes =
            static_cast<uint32_t>(u16(at)) | (static_cast<uint32_t>(u16(at + 2)) << 16);
        return call + QStringLiteral(": ") + Utf16At(body, at + 4, bytes / 2);
      }
      if (type != 0xe7 || at + 8 > body.size()) break;
      const bool plp = u16(at + 1) == 0xffff;
      at += 1 + 2 + 5;
      if (!plp) {
        const int bytes = u16(at);
        if (bytes > 0) text = Utf16At(body, at + 2, static_cast<size_t>(bytes) / 2);
      } else {
        for (at += 8; at + 4 <= body.size();) {  // after the whole length, the chunks
          const uint32_t chunk =
              static_cast<uint32_t>(u16(at)) | (static_cast<uint32_t>(u16(at + 2)) << 16);
          at += 4;
          if (chunk == 0) break;
          text += Utf16At(body, at, chunk / 2);
          at += chunk;
        }
      }
      return call + QStringLiteral(": ") + text;
    }
    return call;
  }

  static QString Utf16At(const std::string& bytes, size_t at, size_t units) {
    if (at >= bytes.size()) return {};
    units = std::min(units, (bytes.size() - at) / 2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + at),
                              static_cast<qsizetype>(units));
  }

  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::vector<int> closed_;
};

}  // namespace kt::test
