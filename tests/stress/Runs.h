#pragma once
// The stress runs. Each prints one line of figures and returns 0 when the run met its targets
// (nothing lost, nothing stored twice, nothing refused but for a number another terminal took,
// integrity ok), 1 when a check found a fault, 2 when the run could not do what it is for.

#include <QString>

namespace kt::stress {

struct RunOptions {
  QString workDir;      // empty: a temporary folder, removed afterwards
  quint32 seed = 1;     // the same seed gives the same kill moments
  int kills = 30;       // kill loop and outage: how many times the terminal is killed
  int minKillMs = 300;  // kill loop: unaimed kills land this long after the start
  int maxKillMs = 3000;
  int saves = 300;       // two terminals: rolls each terminal saves
  QString inject;        // a fault built into the plant (StressPlant.h), to see the checks catch it
  bool aim = true;       // kill loop: every other kill lands inside a save
  int seconds = 60;      // hung server: how long each state is measured
  int soakSaves = 8000;  // soak: rolls saved in one process
  QString rows;          // window latency: the rows to run, by key, comma-separated; empty: all
};

int RunKillLoop(const RunOptions& options);
int RunTwoTerminals(const RunOptions& options);
int RunHostileValues(const RunOptions& options);
int RunOutage(const RunOptions& options);
// One shown terminal saves soakSaves rolls in this process; fails when the allocator's bytes in use
// grow by more than 2 MB from the 2,000th save to the last.
int RunSoak(const RunOptions& options);
// Figures only (not part of make stress): ping round trips and SAVE -> label on a hung server.
int RunHungServer(const RunOptions& options);
// Figures only (not part of make stress): how long the window keeps a touch waiting while an
// operator works at it and its SQL Server is sick, row by row (stress/WindowLatencyRun.cpp).
int RunWindowLatency(const RunOptions& options);

}  // namespace kt::stress
