#pragma once
// A SQL Server that hangs: a TCP listener on loopback, inside the test process, that answers
// FreeTDS's TDS 7.4 pre-login and login (LOGINACK, ENVCHANGE, DONE), so an ODBC connection to it
// opens, and then never answers a statement: a blocking lock, a rebooting switch or a half-open
// connection as the terminal meets them. While told to answer, every statement gets one row with
// the number 1 instead (enough for a probe's SELECT 1).
//
// It runs on a thread of its own with plain sockets: the thread that waits for a statement (the
// window's, in a window test) must not be the one that would have to answer it.
//
// `AnswerFrom` replaces the hung server by a working one on the same address: from then on every
// statement runs on an embedded database file (support/TdsDatabaseAnswers.h), as when the
// plant's server comes back. `SetAnswerDelay` makes either one slow.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TdsDatabaseAnswers.h"
#include "support/TdsReceived.h"
#include "support/TdsTokens.h"

namespace kt::test {

class HungSqlServer {
 public:
  HungSqlServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), size) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0 ||
        ::pipe2(stop_, O_CLOEXEC) != 0)
      return;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HungSqlServer() {
    if (thread_.joinable()) {
      const char quit = 'q';
      [[maybe_unused]] const ssize_t n = ::write(stop_[1], &quit, 1);
      thread_.join();
    }
    for (int fd : {listener_, stop_[0], stop_[1]})
      if (fd >= 0) ::close(fd);
  }
  HungSqlServer(const HungSqlServer&) = delete;
  HungSqlServer& operator=(const HungSqlServer&) = delete;

  bool Listening() const { return port_ != 0; }
  // The server item of a connection record: "127.0.0.1,PORT".
  QString Server() const { return QStringLiteral("127.0.0.1,%1").arg(port_); }
  // Statements are answered while on; off (the start) they are read and never answered.
  void SetAnswering(bool on) { answering_ = on; }
  // On: while hung, the driver's cancel of a statement is confirmed at once, as by a server whose
  // statement waits on a lock; the connection lives on. Off at the start: the cancel goes
  // unanswered as the statement did.
  void SetCancelConfirmed(bool on) { cancelConfirmed_ = on; }
  // Off: the server takes the TCP connection and never answers its pre-login either (a host
  // whose SQL Server hangs before the login), so no connection opens. On at the start.
  void SetLoginAnswered(bool on) { loginAnswered_ = on; }
  // The server working, on the embedded database at `databasePath` (read and written on the
  // server's thread): every later statement is run there and answered with its outcome. An empty
  // path hangs it again.
  void AnswerFrom(const QString& databasePath) {
    std::lock_guard lock(mutex_);
    databasePath_ = databasePath;
    working_ = !databasePath.isEmpty();
  }
  // A non-empty `error`: every later batch and call is answered at once with an ERROR token
  // carrying it (a server that refuses what this login asks: a database it cannot open, rights
  // it lacks), whatever else the server is told. Empty: as before.
  void SetRefusing(const QString& error) {
    std::lock_guard lock(mutex_);
    refusal_ = error;
  }
  // Every statement is taken up `ms` after it came (a server working through a lock queue or a
  // slow disk) and then answered, or not, as the server stands at that moment; a cancel drops
  // what it cancels and is confirmed at once. 0 (the start): at once.
  void SetAnswerDelay(int ms) { answerDelayMs_ = ms; }
  // Logins answered and statements (batches, calls, transaction steps) received, answered or not.
  int Logins() const { return logins_; }
  int Statements() const { return statements_; }
  // Every request received, on which connection and whether it was answered.
  const TdsReceived& Received() const { return received_; }

 private:
  // What a client sent and has not had answered yet.
  struct Client {
    std::string bytes;    // received and not yet a whole packet
    std::string message;  // the packets of an unfinished message, without their headers
    int number = 0;       // accepted as the server's n-th connection
  };
  using Steady = std::chrono::steady_clock;
  // A statement waiting out the answer delay.
  struct Delayed {
    Steady::time_point due;
    int fd;
    uint8_t type;
    std::string message;
  };

  void Serve() {
    std::map<int, Client> clients;
    for (;;) {
      std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const auto& [fd, client] : clients) fds.push_back({fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), UntilDueMs()) < 0) continue;
      AnswerDue();
      if (fds[0].revents) break;
      if (fds[1].revents & POLLIN) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) clients[fd].number = ++accepted_;
      }
      for (size_t k = 2; k < fds.size(); ++k) {
        if (!fds[k].revents) continue;
        const int fd = fds[k].fd;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
          received_.NoteClosed(clients[fd].number);
          Forget(fd);
          ::close(fd);
          clients.erase(fd);
          continue;
        }
        Client& client = clients[fd];
        client.bytes.append(buffer, static_cast<size_t>(n));
        // Each whole packet in turn (header: type, status, big-endian length, ...); a message
        // is answered once its last packet (status bit 1) is in.
        while (client.bytes.size() >= 8) {
          const size_t length =
              (static_cast<uint8_t>(client.bytes[2]) << 8) | static_cast<uint8_t>(client.bytes[3]);
          if (length < 8 || client.bytes.size() < length) break;
          const auto type = static_cast<uint8_t>(client.bytes[0]);
          const bool last = client.bytes[1] & 0x01;
          client.message.append(client.bytes, 8, length - 8);
          client.bytes.erase(0, length);
          if (!last) continue;
          // A statement held back by the answer delay counts as unanswered here.
          const int replies = replies_;
          Take(fd, type, client.message);
          received_.Note(client.number, type, client.message, replies_ != replies);
          client.message.clear();
        }
      }
    }
    for (const auto& [fd, client] : clients) ::close(fd);
    database_.reset();
  }

  // A statement waits out the answer delay; logins and cancels are answered at once.
  void Take(int fd, uint8_t type, const std::string& message) {
    using namespace tds;
    if (type == kAttention) Forget(fd);
    const int delay = answerDelayMs_;
    if (delay <= 0 || (type != kSqlBatch && type != kRpc && type != kTransaction))
      return Answer(fd, type, message);
    delayed_.push_back({Steady::now() + std::chrono::milliseconds(delay), fd, type, message});
  }
  void Forget(int fd) {
    std::erase_if(delayed_, [fd](const Delayed& d) { return d.fd == fd; });
  }
  // The poll's wait: until the first delayed statement is due, for ever when none waits.
  int UntilDueMs() const {
    if (delayed_.empty()) return -1;
    const auto first =
        std::min_element(delayed_.begin(), delayed_.end(),
                         [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    const auto ms =
        std::chrono::ceil<std::chrono::milliseconds>(first->due - Steady::now()).count();
    return static_cast<int>(std::max<long long>(ms, 0));
  }
  void AnswerDue() {
    const auto now = Steady::now();
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
      if (d.due > now) return false;
      due.push_back(std::move(d));
      return true;
    });
    for (const Delayed& d : due) Answer(d.fd, d.type, d.message);
  }

  // The working database's answer to a statement, once the server is told to answer from one.
  TdsDatabaseAnswers* Database() {
    std::lock_guard lock(mutex_);
    if (databasePath_.isEmpty()) {
      database_.reset();
      return nullptr;
    }
    if (!database_) database_ = std::make_unique<TdsDatabaseAnswers>(databasePath_);
    return database_.get();
  }

  void Answer(int fd, uint8_t type, const std::string& message) {
    using namespace tds;
    if (!loginAnswered_ && (type == kPreLogin || type == kLogin7)) return;
    if (type == kSqlBatch || type == kRpc) {
      std::unique_lock lock(mutex_);
      if (const QString refusal = refusal_; !refusal.isEmpty()) {
        lock.unlock();
        ++statements_;
        Send(fd, Error(refusal));
        return;
      }
    }
    TdsDatabaseAnswers* database = type == kSqlBatch || type == kTransaction ? Database() : nullptr;
    switch (type) {
      case kPreLogin:
        Send(fd, PreLoginReply());
        break;
      case kLogin7:
        ++logins_;
        Send(fd, LoginReply());
        break;
      case kSqlBatch:
        ++statements_;
        if (database)
          Send(fd, database->Batch(BatchText(message)));
        else if (answering_)
          Send(fd, OneRow());
        break;
      case kRpc:
        ++statements_;
        if (answering_ || working_) Send(fd, OneRow());
        break;
      case kTransaction:  // begin, commit, rollback of TDS 7.2 and later
        ++statements_;
        if (database)
          Send(fd, database->TransactionStep(AfterHeaders(message)));
        else if (answering_)
          Send(fd, Done(0, 0));
        break;
      case kAttention:
        // The client's cancel of a result it does not read to its end (Qt's driver reads one
        // column of the type list at connect): confirmed while answering, unanswered when hung.
        if (answering_ || working_ || cancelConfirmed_) Send(fd, Done(kDoneAttention, 0));
        break;
      default:
        break;
    }
  }

  void Send(int fd, const std::string& payload) {
    ++replies_;
    const std::string packets = tds::ReplyPackets(payload);
    [[maybe_unused]] const ssize_t n = ::write(fd, packets.data(), packets.size());
  }

  // Version 15.0.2000 and no encryption: the login goes in the clear.
  static std::string PreLoginReply() {
    using namespace tds;
    const std::string version{'\x0f', '\x00', '\x07', '\xd0', '\x00', '\x00'};
    const std::string encryption{'\x02'};  // ENCRYPT_NOT_SUP
    const int start = 2 * 5 + 1;
    std::string out;
    out += std::string{'\x00', '\x00', static_cast<char>(start), '\x00', '\x06'};
    out += std::string{'\x01', '\x00', static_cast<char>(start + 6), '\x00', '\x01'};
    out += '\xff';
    return out + version + encryption;
  }

  static std::string LoginReply() {
    using namespace tds;
    std::string ack{'\x01', '\x74', '\x00', '\x00', '\x04'};  // SQL interface, TDS 7.4
    ack += Text(QStringLiteral("Hung"));
    ack += std::string{'\x0f', '\x00', '\x07', '\xd0'};
    const std::string database =
        std::string(1, '\x01') + Text(QStringLiteral("PLANTDB")) + Text(QStringLiteral("master"));
    const std::string collation{'\x07', '\x05', '\x09', '\x04', '\xd0', '\x00', '\x34', '\x00'};
    const std::string packetSize =
        std::string(1, '\x04') + Text(QStringLiteral("4096")) + Text(QStringLiteral("4096"));
    return Token('\xad', ack) + Token('\xe3', database) + Token('\xe3', collation) +
           Token('\xe3', packetSize) + Done(0, 0);
  }

  // One unnamed int column (INTN of 4 bytes) and one row holding 1.
  static std::string OneRow() {
    using namespace tds;
    std::string meta{'\x81', '\x01', '\x00'};
    Le(meta, 0, 4);  // user type
    Le(meta, 0, 2);  // flags
    meta += std::string{'\x26', '\x04'};
    meta += Text(QStringLiteral(""));
    std::string row{'\xd1', '\x04'};
    Le(row, 1, 4);
    return meta + row + Done(0x10, 1);  // DONE_COUNT: one row
  }

  int listener_ = -1;
  int stop_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> answering_{false};
  std::atomic<bool> loginAnswered_{true};
  std::atomic<bool> cancelConfirmed_{false};
  std::atomic<int> logins_{0};
  std::atomic<int> statements_{0};
  std::atomic<bool> working_{false};
  std::atomic<int> answerDelayMs_{0};
  std::vector<Delayed> delayed_;  // in arrival order; the server's thread only
  std::mutex mutex_;
  QString databasePath_;                          // set: answered from this file
  std::unique_ptr<TdsDatabaseAnswers> database_;  // made and used on the server's thread
  QString refusal_;                               // set: every statement refused with it
  int accepted_ = 0, replies_ = 0;                // counted on the server's thread
  TdsReceived received_;
};

}  // namespace kt::test
