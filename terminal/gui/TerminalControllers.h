#pragma once
#include <QObject>
#include <memory>
#include <vector>

namespace kt {
class InquiryOpener;
class TerminalWindow;
struct OfflineWidgets;
struct TerminalWidgets;
// Every subsystem's handlers but the outage's, attached to the terminal window once all its
// panels are built. The window keeps them for its lifetime.
std::vector<std::unique_ptr<QObject>> AttachControllers(TerminalWindow& window,
                                                        const TerminalWidgets& w);
// The outage band's and the labels-to-replace list's handler: with a journal kept they may show
// on the start screen, so the window attaches it with the start screen.
std::unique_ptr<QObject> AttachOutageController(TerminalWindow& window,
                                                const OfflineWidgets& offline);
// Listens to the terminal's inquiryRequested; the opener belongs to the terminal window.
InquiryOpener* AttachInquiryOpener(TerminalWindow& terminal);
}  // namespace kt
