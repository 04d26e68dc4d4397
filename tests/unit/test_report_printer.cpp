// The queue an office report's print dialog starts on: never the roll-label printer by itself.

#include <gtest/gtest.h>

#include "print/ReportPrinter.h"
#include "support/QStringPrinter.h"

using namespace kt;

TEST(ReportDialogPrinter, StartsOnTheReportPrinterOrADefaultThatIsNoLabelPrinter) {
  const struct {
    const char* what;
    ReportPrinterSettings settings;
    const char* systemDefault;
    const char* start;
  } cases[] = {
      {"report printer named", {"Office-A4", "Zebra", false}, "Zebra", "Office-A4"},
      {"report printer named, no default", {"Office-A4", "", false}, "", "Office-A4"},
      {"labels on the default (README set-up)", {"", "", false}, "Zebra", ""},
      {"labels on the default, named", {"", "Zebra", false}, "Zebra", ""},
      {"labels on another queue", {"", "Zebra", false}, "Office-A4", "Office-A4"},
      {"labels as PDF files", {"", "", true}, "Zebra", "Zebra"},
      {"no queue at all", {"", "", false}, "", ""},
      {"blanks are no name", {"  ", " Zebra ", false}, "Zebra", ""},
  };
  // By these cases, a named report printer is always the start queue; without one, the system
  // default is used only when it cannot be the label printer; a blank label name counts as the
  // default, names are trimmed, and labels written as PDF files leave the default free.
  for (const auto& c : cases)
    EXPECT_EQ(ReportDialogPrinter(c.settings, c.systemDefault), QString(c.start)) << c.what;
}
