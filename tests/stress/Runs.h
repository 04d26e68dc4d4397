#pragma once
// The three stress runs. Each prints one line of figures and returns 0 when the run met its
// targets (nothing lost, nothing stored twice, nothing refused for locking, integrity ok).

#include <QString>

namespace kt::stress {

struct RunOptions {
  QString workDir;      // empty: a temporary folder, removed afterwards
  quint32 seed = 1;     // the same seed gives the same kill moments
  int kills = 30;       // kill loop: how many times the terminal is killed
  int minKillMs = 300;  // kill loop: moments drawn from this range after the start
  int maxKillMs = 3000;
  int saves = 300;  // two terminals: rolls each terminal saves
};

int RunKillLoop(const RunOptions& options);
int RunTwoTerminals(const RunOptions& options);
int RunHostileValues(const RunOptions& options);

}  // namespace kt::stress
