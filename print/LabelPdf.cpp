#include "print/LabelPdf.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kt {

namespace {

constexpr int kPdfDpi = 600;

// A roll number can be given again (deleting the last roll frees its number): the label of the
// roll before stays, moved aside with its time, out of the folder itself, where a watching print
// service would take a newly named file for a new label.
Status KeepOlderLabel(const QString& path) {
  const QFileInfo older(path);
  if (!older.exists()) return Status::Ok();
  const QString keptDir = older.dir().filePath(kReplacedLabelsFolder);
  if (!QDir().mkpath(keptDir))
    return Status::Failure(QStringLiteral("cannot create folder %1").arg(keptDir));
  const QString stem = older.completeBaseName() + QLatin1Char(' ') +
                       older.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString kept = QDir(keptDir).filePath(stem + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(kept); ++n)
    kept = QDir(keptDir).filePath(stem + QStringLiteral("-%1.pdf").arg(n));
  if (!QFile::rename(path, kept))
    return Status::Failure(QStringLiteral("cannot keep the older label %1").arg(path));
  return Status::Ok();
}

}  // namespace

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
  if (const Status kept = KeepOlderLabel(path); !kept) {
    file.cancelWriting();
    return R::Failure(kept.error());
  }
  if (!file.commit()) return R::Failure(file.errorString());
  return path;
}

}  // namespace kt
