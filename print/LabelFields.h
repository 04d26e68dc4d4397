#pragma once
// The nine texts of one roll label, as the label window hands them to the barcode printer, and
// the two small rules around them: how the lot line is written and what the PDF file is called.

#include <QString>

namespace kt {

struct LabelFields {
  QString JobDate;
  QString RollNo;
  QString StyleNo;
  QString CustName;
  QString LotNo;  // already in its printed form: "(" + pass company + ") " + lot
  QString WsName;
  QString GubunName;
  QString NetKg;
  QString ChimSu;
};

// The lot line: the pass company in parentheses, one blank, then the lot number. An empty pass
// company still gives the parentheses, so the lot number always starts at the same place.
QString LotFieldText(const QString& passCom, const QString& lotNo);

// File name of a label written as PDF: the roll number, with every character that could leave
// the folder or upset a file system replaced by "_". A roll number longer than
// kLabelFileStemMaxBytes (UTF-8) is cut and ends in "~" and eight hexadecimal digits that stand
// for the whole number.
inline constexpr qsizetype kLabelFileStemMaxBytes = 128;
QString LabelPdfFileName(const QString& rollNo);

}  // namespace kt
