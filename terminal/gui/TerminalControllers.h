#pragma once
#include <QObject>
#include <memory>
#include <vector>

namespace kt {
class TerminalHost;
struct OfflineWidgets;
struct TerminalWidgets;
// Every subsystem's handlers but the outage's, attached to the terminal window once all its
// panels are built. The window keeps them for its lifetime.
std::vector<std::unique_ptr<QObject>> AttachControllers(TerminalHost& window,
                                                        const TerminalWidgets& w);
// The outage band's and the labels-to-replace list's handler: with a journal kept they may show
// on the start screen, so the window attaches it with the start screen.
std::unique_ptr<QObject> AttachOutageController(TerminalHost& window,
                                                const OfflineWidgets& offline);
}  // namespace kt
