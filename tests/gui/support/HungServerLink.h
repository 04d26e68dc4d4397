#pragma once
// A terminal window's connection pointed at the hung SQL Server stand-in (support/HungSqlServer.h)
// in the middle of its work, as when the plant's server hangs under a running terminal.

#include "support/HungSqlServer.h"

namespace kt::test {

class TerminalFixture;

// FreeTDS registered in the fixture's folder, the terminal's connector aimed at `server` and
// connected (the login answered), and from then on no statement answered. False when the
// connection did not open.
bool ConnectToHungServer(TerminalFixture& terminal, HungSqlServer& server);
// The same without connecting: an open connection is closed, and the next statement logs in to
// `server` (a login it may leave unanswered). False when FreeTDS could not be registered.
bool AimAtHungServer(TerminalFixture& terminal, HungSqlServer& server);

}  // namespace kt::test
