#pragma once
// Progress reports made up in the test rather than read from the plant: customers of ten styles,
// each style one fabric item of four colours, for the inquiry's output and print tests.

#include <QString>
#include <QStringList>
#include <vector>

#include "inquiry/ProgressReport.h"

namespace kt::test {

// The four quantities every made-up row carries, in the statement's column order.
struct RowQuantities {
  QString ordered, made, lots, left;
};

// `count` rows of the progress statement's result, row i of colour i % 4 (the first of each
// style with an inspection note); style and fabric numbers zero-padded to `width` digits.
std::vector<QStringList> FourColourRows(int count, int width, const RowQuantities& quantities);

// The report the inquiry shows for `result`, asked on 2024/03/01.
ProgressReport ReportOf(const std::vector<QStringList>& result);

}  // namespace kt::test
