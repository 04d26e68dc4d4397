#pragma once
// Reads a printed label back the way a scanner at the dye house would: the label's PDF is
// rendered at 300 dpi and its Code 128 barcode decoded with zbar.

#include <QString>
#include <QStringList>

namespace kt::test {

// What `program` writes to standard output, once it has ended (at most a minute).
QString RunTool(const QString& program, const QStringList& args);

// The Code 128 barcode's text of the label in `pdf`; the rendered page goes into workDir.
// Empty when nothing decodes.
QString ScanCode128(const QString& pdf, const QString& workDir);

}  // namespace kt::test
