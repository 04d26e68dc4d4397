#pragma once
// Where a roll label goes: the printer named in the site settings (empty: the system's default
// printer), or, when a PDF folder is set, a PDF file in that folder instead of paper.

#include "config/SiteSettings.h"

#include <QString>

namespace kt {

struct LabelOutput {
  QString printerName;
  QString pdfDir;
};

inline LabelOutput LabelOutputFrom(const SiteSettings& site) {
  return {site.printerName, site.printerPdfDir};
}

}  // namespace kt
