#include "print/LabelPdf.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kt {

namespace {
constexpr int kPdfDpi = 600;
}

bool WriteLabelPdf(const RollLabel& label, QIODevice* device) {
  QPdfWriter writer(device);
  writer.setResolution(kPdfDpi);
  writer.setPageSize(QPageSize(QSizeF(RollLabel::kWidthMm, RollLabel::kHeightMm),
                               QPageSize::Millimeter, QStringLiteral("Roll label")));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  writer.setTitle(QStringLiteral("Roll ") + label.fields().RollNo);
  writer.setCreator(QStringLiteral("knit-terminal"));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  label.paint(painter, QRectF(0, 0, writer.width(), writer.height()));
  return painter.end();
}

LabelPdfResult WriteLabelPdf(const RollLabel& label, const QString& dir) {
  LabelPdfResult result;
  if (!QDir().mkpath(dir)) {
    result.error = QStringLiteral("cannot create folder %1").arg(dir);
    return result;
  }
  result.path = QDir(dir).filePath(LabelPdfFileName(label.fields().RollNo));
  QSaveFile file(result.path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.error = file.errorString();
    return result;
  }
  if (!WriteLabelPdf(label, &file)) {
    file.cancelWriting();
    result.error = QStringLiteral("cannot write the label page");
    return result;
  }
  if (!file.commit()) result.error = file.errorString();
  return result;
}

}  // namespace kt
