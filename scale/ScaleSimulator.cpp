/*
 * Formats simulated scale lines, parses scripts and comma lists into steps, and plays them.
 * SimPlayer::Advance turns elapsed time into SetWeight and SendRaw calls on a ScaleSimulator.
 * NextLine then yields queued raw bytes first, then four swinging unstable lines after each
 * change, then stable lines.
 */
#include "scale/ScaleSimulator.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kt {

std::string FormatScaleLine(double kg, bool stable, SimLineFormat format, bool crOnly) {
  char number[32];
  // The sign is written separately, so the number is formatted from the absolute value. Plain
  // format therefore shows no sign at all.
  std::snprintf(number, sizeof number, "%7.2f", std::fabs(kg));
  std::string line;
  if (format == SimLineFormat::Standard) {
    line = stable ? "ST,GS," : "US,GS,";
    // Values that print as 0.00, such as -0.004, get '+'. For example, -12.5 unstable gives
    // "US,GS,-  12.50kg\r\n".
    line += kg < 0 && std::fabs(kg) >= 0.005 ? '-' : '+';
  }
  line += number;
  line += "kg";
  line += crOnly ? "\r" : "\r\n";
  return line;
}

namespace {

// Strips CR as well, so script files with CR LF line ends parse. An all-blank string gives an
// empty view.
std::string_view Trimmed(std::string_view s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The whole text must parse. from_chars takes no leading blank or '+', and an empty string fails.
// Infinities and NaN, which from_chars accepts, are refused.
std::optional<double> Number(std::string_view s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::string> Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A trailing lone backslash fails.
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      case 'x': {
        unsigned v = 0;
        // Exactly two hex digits must follow 'x'. For example, "\x41" adds 'A', while "\x4" at the
        // end fails.
        if (i + 2 >= s.size()) return std::nullopt;
        const auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
        // With one hex digit followed by a non-hex character, from_chars stops early and end shows
        // it.
        if (ec != std::errc() || end != s.data() + i + 3) return std::nullopt;
        out += char(v);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

Result<std::vector<SimStep>> Fail(const char* place, std::size_t n, const char* what) {
  return Result<std::vector<SimStep>>::Failure(
      QStringLiteral("%1 %2: %3").arg(QLatin1String(place)).arg(n).arg(QLatin1String(what)));
}

}  // namespace

// Blank and comment lines still count, so a failure names the line as it stands in the file.
Result<std::vector<SimStep>> ParseSimScript(std::string_view text) {
  std::vector<SimStep> steps;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    SimStep step;
    // The line was trimmed first, so trailing blanks of raw text must be written as escapes.
    if (line.substr(0, 4) == "raw ") {
      auto bytes = Unescape(line.substr(4));
      if (!bytes) return Fail("line", lineNo, "bad escape in raw text");
      step.raw = true;
      step.bytes = std::move(*bytes);
    } else {
      const auto blank = line.find_first_of(" \t");
      // The weight is the text up to the first blank or tab.
      const auto kg = Number(line.substr(0, blank));
      if (!kg) return Fail("line", lineNo, "not a weight");
      step.kg = *kg;
      if (blank != std::string_view::npos) {
        const auto hold = Number(Trimmed(line.substr(blank)));
        // The range and whole-number checks come before the int cast, so it cannot overflow. A
        // hold of 0 means the player's default. Extra text after the hold, as in "12 5000 x",
        // fails here.
        if (!hold || *hold < 0 || *hold > 86400000 || *hold != std::floor(*hold))
          return Fail("line", lineNo, "hold must be whole milliseconds");
        step.holdMs = int(*hold);
      }
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// Empty text fails as item 1, and a trailing or doubled comma fails on the empty item. For
// example, "12.35,,0" fails at item 2.
Result<std::vector<SimStep>> ParseWeightList(std::string_view text) {
  std::vector<SimStep> steps;
  std::size_t n = 0;
  for (;;) {
    const auto comma = text.find(',');
    const auto kg = Number(Trimmed(text.substr(0, comma)));
    ++n;
    if (!kg) {
      return Result<std::vector<SimStep>>::Failure(
          QStringLiteral("item %1 (\"%2\") is not a weight")
              .arg(n)
              .arg(QString::fromStdString(std::string(Trimmed(text.substr(0, comma))))));
    }
    steps.push_back(SimStep{false, *kg, 0, {}});
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  return steps;
}

void ScaleSimulator::SetWeight(double kg) {
  // An unchanged weight keeps any settling in progress instead of restarting it.
  if (kg == target_) return;
  // The swing starts from the previous target, not from a mid-swing value.
  shown_ = target_;
  target_ = kg;
  settling_ = kSettlingLines;
}

std::string ScaleSimulator::NextLine() {
  // Each queued raw chunk is one call's output and postpones settling lines.
  if (!raw_.empty()) {
    std::string bytes = std::move(raw_.front());
    raw_.erase(raw_.begin());
    return bytes;
  }
  if (settling_ == 0) return FormatScaleLine(target_, true, format_, crOnly_);
  // The load swings past its value and back before the scale calls it stable.
  static constexpr double kSwing[kSettlingLines] = {0.35, 0.8, 1.06, 0.98};
  // The index runs 0 to 3 as settling counts down from 4. For example, shown 0 and target 10 give
  // 3.5, 8, 10.6 and 9.8, then stable 10.
  const double kg = shown_ + (target_ - shown_) * kSwing[kSettlingLines - settling_];
  --settling_;
  // Rounds to the nearest 0.05 kg.
  return FormatScaleLine(std::round(kg * 20) / 20, false, format_, crOnly_);
}

// An overdue wait carries into the next hold to keep the schedule. With a default hold of 1000 and
// 1200 ms elapsed, the wait goes to -200, and the next weight brings it to 800. The first call
// takes the first step at once.
void SimPlayer::Advance(ScaleSimulator& sim, int elapsedMs) {
  waitMs_ -= elapsedMs;
  // At most one pass over the script per call, so a looping script of raw lines cannot spin.
  for (std::size_t taken = 0; waitMs_ <= 0 && taken < steps_.size(); ++taken) {
    if (next_ >= steps_.size()) {
      if (!loop_) return;
      next_ = 0;
    }
    const SimStep& step = steps_[next_++];
    // Raw steps add no wait, so consecutive raw steps go out in the same call.
    if (step.raw) {
      sim.SendRaw(step.bytes);
      continue;
    }
    sim.SetWeight(step.kg);
    waitMs_ += step.holdMs > 0 ? step.holdMs : defaultHoldMs_;
  }
}

}  // namespace kt
