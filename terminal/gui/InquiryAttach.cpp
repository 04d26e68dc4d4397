/*
 * Makes an InquiryOpener from the terminal's database, clock and settings, owned by the terminal
 * window, and sends the window's inquiryRequested signal to its Open.
 */
#include "terminal/gui/InquiryAttach.h"

#include "inquiry/gui/InquiryOpener.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt {

InquiryOpener* AttachInquiryOpener(TerminalWindow& terminal) {
  auto* opener = new InquiryOpener(terminal.Database(), terminal.ClockSource(), &terminal,
                                   terminal.Settings(), &terminal);
  QObject::connect(&terminal, &TerminalWindow::inquiryRequested, opener, &InquiryOpener::Open);
  return opener;
}

}  // namespace kt
