#pragma once
// The pieces of a SQL Server's answer (TDS 7.4 tokens) that the test servers send to FreeTDS:
// counts, errors, result sets of text columns, and the packets that carry them.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kt::test::tds {

// Packet types.
inline constexpr uint8_t kSqlBatch = 0x01, kRpc = 0x03, kReply = 0x04, kAttention = 0x06,
                         kTransaction = 0x0e, kLogin7 = 0x10, kPreLogin = 0x12;
// DONE status bits.
inline constexpr uint16_t kDoneMore = 0x01, kDoneError = 0x02, kDoneCount = 0x10,
                          kDoneAttention = 0x20;
// Transaction manager requests of TDS 7.2 and later.
inline constexpr uint16_t kBeginTransaction = 5, kCommitTransaction = 7, kRollbackTransaction = 8;
// The packet size both sides agree on at login.
inline constexpr size_t kPacketSize = 4096;

inline void Le(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

inline std::string Utf16(const QString& s) {
  std::string out;
  for (const QChar c : s) Le(out, c.unicode(), 2);
  return out;
}

// A B_VARCHAR: a count of UTF-16 units (at most 255), then the units.
inline std::string Text(const QString& s) {
  const QString cut = s.left(255);
  return std::string(1, static_cast<char>(cut.size())) + Utf16(cut);
}

inline std::string Done(uint16_t status, uint64_t rows) {
  std::string out(1, '\xfd');
  Le(out, status, 2);
  Le(out, 0, 2);
  Le(out, rows, 8);
  return out;
}

inline std::string Token(char token, const std::string& body) {
  std::string out(1, token);
  Le(out, body.size(), 2);
  return out + body;
}

// An ERROR token (severity 16, a statement the server refused) and the DONE that ends the batch.
inline std::string Error(const QString& message) {
  std::string body;
  Le(body, 50000, 4);  // a user-defined error number
  body += std::string{'\x01', '\x10'};
  const QString text = message.left(4000);
  Le(body, text.size(), 2);
  body += Utf16(text) + Text(QStringLiteral("TDSFRONT")) + Text(QString());
  Le(body, 1, 4);
  return Token('\xaa', body) + Done(kDoneError, 0);
}

// A result of NVARCHAR(4000) columns named `columns` and its rows (nullopt: NULL).
inline std::string Rows(const QStringList& columns,
                        const std::vector<std::vector<std::optional<QString>>>& rows) {
  std::string out{'\x81'};
  Le(out, columns.size(), 2);
  for (const QString& name : columns) {
    Le(out, 0, 4);                                               // user type
    Le(out, 1, 2);                                               // flags: nullable
    out += '\xe7';                                               // NVARCHAR
    Le(out, 8000, 2);                                            // its largest size in bytes
    out += std::string{'\x09', '\x04', '\xd0', '\x00', '\x34'};  // collation
    out += Text(name);
  }
  for (const auto& row : rows) {
    out += '\xd1';
    for (const std::optional<QString>& cell : row) {
      if (!cell) {
        Le(out, 0xffff, 2);
        continue;
      }
      const std::string bytes = Utf16(cell->left(4000));
      Le(out, bytes.size(), 2);
      out += bytes;
    }
  }
  return out + Done(kDoneCount, rows.size());
}

// The reply `payload` cut into packets of the agreed size, the last one marked so.
inline std::string ReplyPackets(const std::string& payload) {
  std::string packets;
  const size_t room = kPacketSize - 8;
  size_t at = 0;
  uint8_t id = 1;
  do {
    const size_t n = std::min(room, payload.size() - at);
    const size_t length = n + 8;
    std::string header(8, '\0');
    header[0] = static_cast<char>(kReply);
    header[1] = at + n == payload.size() ? 0x01 : 0x00;
    header[2] = static_cast<char>(length >> 8);
    header[3] = static_cast<char>(length & 0xff);
    header[6] = static_cast<char>(id++);
    packets += header + payload.substr(at, n);
    at += n;
  } while (at < payload.size());
  return packets;
}

// A request's body after its ALL_HEADERS block (TDS 7.2 and later).
inline std::string AfterHeaders(const std::string& message) {
  if (message.size() < 4) return {};
  const uint32_t headers = static_cast<uint8_t>(message[0]) |
                           (static_cast<uint8_t>(message[1]) << 8) |
                           (static_cast<uint8_t>(message[2]) << 16) |
                           (static_cast<uint32_t>(static_cast<uint8_t>(message[3])) << 24);
  return headers <= message.size() ? message.substr(headers) : std::string();
}

// The T-SQL text of a SQL batch message.
inline QString BatchText(const std::string& message) {
  const std::string text = AfterHeaders(message);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.data()),
                            static_cast<qsizetype>(text.size() / 2));
}

}  // namespace kt::test::tds
