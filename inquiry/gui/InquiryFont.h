#pragma once
// The face of FJFQ0107's controls, its grid and its search dialog.

#include <QFont>

namespace kt {

// The Korean monospaced face that stands in for 굴림체 (NanumGothicCoding when installed).
QFont InquiryFont(double points = 9, bool bold = false);

}  // namespace kt
