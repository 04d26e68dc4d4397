#pragma once
#include <QObject>
#include <memory>
#include <vector>

namespace kt {
class DbConnector;
class InquiryOpener;
class TerminalWindow;
// Every subsystem's handlers, attached to a new terminal window. The window keeps them for its
// lifetime.
std::vector<std::unique_ptr<QObject>> AttachControllers(TerminalWindow& window);
// Listens to the terminal's inquiryRequested; the opener belongs to the terminal window.
InquiryOpener* AttachInquiryOpener(TerminalWindow& terminal, DbConnector& connector);
}  // namespace kt
