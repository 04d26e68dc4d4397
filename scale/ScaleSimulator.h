#pragma once
// What kt-scale-sim sends: weight lines as an industrial scale prints them, with a settling
// sequence whenever the load changes, and the scripts that drive it. No I/O here.

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace kt {

enum class SimLineFormat {
  Standard,  // "ST,GS,+  12.35kg": status (stable/unstable, gross), sign, padded number, unit
  Plain,     // "  12.35kg"
};

// One line with its line end (CR LF, or CR alone when `crOnly`).
std::string FormatScaleLine(double kg, bool stable, SimLineFormat format, bool crOnly = false);

// One step of a script: a weight put on the scale and left for `holdMs`, or raw bytes sent once.
struct SimStep {
  bool raw = false;
  double kg = 0;
  int holdMs = 0;     // 0: the player's default
  std::string bytes;  // raw only, escapes already decoded
};

// Script text, one step a line: "12.35" or "12.35 5000" (hold in ms), "raw TEXT" with C escapes
// (\r \n \t \\ \xHH) and nothing appended, blank lines and "#" comments ignored. A line that
// is none of these is a failure naming the line.
Result<std::vector<SimStep>> ParseSimScript(std::string_view text);
// "12.35,20,0" as steps with the default hold; a failure names the item that is no weight.
Result<std::vector<SimStep>> ParseWeightList(std::string_view text);

class ScaleSimulator {
 public:
  // Unstable lines sent after each change of load before the reading settles.
  static constexpr int kSettlingLines = 4;

  explicit ScaleSimulator(SimLineFormat format = SimLineFormat::Standard, bool crOnly = false)
      : format_(format), crOnly_(crOnly) {}

  void SetWeight(double kg);
  void SendRaw(std::string bytes) { raw_.push_back(std::move(bytes)); }
  double Weight() const { return target_; }

  // The next line the scale prints.
  std::string NextLine();

 private:
  SimLineFormat format_;
  bool crOnly_;
  double shown_ = 0;  // where the last settling started from
  double target_ = 0;
  int settling_ = 0;  // unstable lines still to send
  std::vector<std::string> raw_;
};

// Plays script steps on a simulator as time passes: each weight stays for its hold, raw bytes go
// out with the next line; after the last step the scale keeps reporting the last weight (or the
// script starts over when looping).
class SimPlayer {
 public:
  SimPlayer(std::vector<SimStep> steps, int defaultHoldMs, bool loop)
      : steps_(std::move(steps)), defaultHoldMs_(defaultHoldMs), loop_(loop) {}

  // Called before each line with the milliseconds since the previous call.
  void Advance(ScaleSimulator& sim, int elapsedMs);
  bool Finished() const { return next_ >= steps_.size() && !loop_; }

 private:
  std::vector<SimStep> steps_;
  int defaultHoldMs_;
  bool loop_;
  std::size_t next_ = 0;
  long long waitMs_ = 0;  // until the next step
};

}  // namespace kt
