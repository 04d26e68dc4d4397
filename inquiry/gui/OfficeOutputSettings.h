#pragma once
// What the site says of the inquiry's output to the office (terminal.ini).

#include <optional>

#include "print/ReportPrinter.h"

namespace kt {

struct OfficeOutputSettings {
  int previewPagesMax = 2000;  // [inquiry] preview_pages_max: more pages ask first
  // [inquiry] printer, [printer] name and pdf_dir; without them the print dialog starts where Qt
  // does.
  std::optional<ReportPrinterSettings> printers;
};

}  // namespace kt
