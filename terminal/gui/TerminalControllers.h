#pragma once
#include <QObject>
#include <memory>
#include <vector>

namespace kt {
class TerminalWindow;
// Every subsystem's handlers, attached to a new terminal window. The window keeps them for its
// lifetime.
std::vector<std::unique_ptr<QObject>> AttachControllers(TerminalWindow& window);
}  // namespace kt
