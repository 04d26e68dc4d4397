#pragma once
// XDG_RUNTIME_DIR for runs that have none: `sudo -u knit-terminal knit-terminal --check`, a shell
// over ssh without a login session, the demo from a plain root shell. Qt then picks a folder of its
// own and says so on every run ("QStandardPaths: XDG_RUNTIME_DIR not set ..."), --help included,
// which reads like a fault to whoever checks a site.

namespace kt {

// When $XDG_RUNTIME_DIR is unset or empty, sets it before Qt looks: to $RUNTIME_DIRECTORY (the
// service's own runtime folder), else to the login session's /run/user/<uid> when it is this
// user's, else to the private folder Qt would take itself (<temp>/runtime-<user>, made with mode
// 0700). A folder that exists but is not this user's private one is left to Qt, whose warning
// then names a real fault.
void ProvideRuntimeDir();

}  // namespace kt
