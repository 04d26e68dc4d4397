#pragma once
// The inquiry window opens beside the terminal when LBLDATE1 is touched.

namespace kt {

class InquiryOpener;
class TerminalWindow;

// Listens to the terminal's inquiryRequested; the opener belongs to the terminal window.
InquiryOpener* AttachInquiryOpener(TerminalWindow& terminal);

}  // namespace kt
