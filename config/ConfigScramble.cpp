#include "config/ConfigScramble.h"

namespace kt {
namespace {

// Changing any of these makes every configuration file already written unreadable.
constexpr char kKeyText[] = "K7n!tVuVu#9";  // 11 characters
static_assert(sizeof(kKeyText) == 12);
constexpr int kStep1 = 5, kBound1 = 27;
constexpr int kStep2 = 11, kBound2 = 31;
constexpr quint32 kStartState = 0x2545F491u;

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kPrintableCount = kLastPrintable - kFirstPrintable + 1;  // 95

// xorshift32 (shifts 13, 17, 5). Reset puts it at a fixed start state; seeding XORs the seed
// into that state (a zero result, which xorshift cannot leave, falls back to the start state).
// A value r in [0, 1) is the top 24 bits of the next state divided by 2^24, so floor(r * 95)
// is always below 95.
class ScrambleRandom {
 public:
  explicit ScrambleRandom(quint32 seed) : state_(kStartState ^ seed) {
    if (state_ == 0) state_ = kStartState;
  }
  // floor(r * 95) for the next r.
  int NextShift() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const double r = double(state_ >> 8) / 16777216.0;
    return int(r * kPrintableCount);
  }

 private:
  quint32 state_;
};

QString Transform(const QString& text, int direction) {
  ScrambleRandom random(KeyTextHash(QString::fromLatin1(kKeyText)));
  QString out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const int c = ch.unicode();
    if (c < kFirstPrintable || c > kLastPrintable) continue;
    int v = c + direction * random.NextShift();
    if (v < kFirstPrintable) v += kPrintableCount;
    if (v > kLastPrintable) v -= kPrintableCount;
    out.append(QChar(v));
  }
  return out;
}

}  // namespace

quint32 KeyTextHash(const QString& text) {
  quint32 hash = 0;
  int e1 = 0, e2 = 0;
  for (QChar ch : text) {
    const quint64 code = ch.unicode();
    hash ^= quint32(code << e1);
    hash ^= quint32(code << e2);
    e1 = (e1 + kStep1) % kBound1;
    e2 = (e2 + kStep2) % kBound2;
  }
  return hash;
}

QString UnscrambleConfigText(const QString& text) { return Transform(text, -1); }

QString ScrambleConfigText(const QString& text) { return Transform(text, +1); }

}  // namespace kt
