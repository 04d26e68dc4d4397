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

Result<QString> WriteLabelPdf(const RollLabel& label, const QString& dir) {
  using R = Result<QString>;
  if (!QDir().mkpath(dir)) return R::Failure(QStringLiteral("cannot create folder %1").arg(dir));
  const QString path = QDir(dir).filePath(LabelPdfFileName(label.fields().RollNo));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return R::Failure(file.errorString());
  if (!WriteLabelPdf(label, &file)) {
    file.cancelWriting();
    return R::Failure(QStringLiteral("cannot write the label page"));
  }
  if (!file.commit()) return R::Failure(file.errorString());
  return path;
}

}  // namespace kt
