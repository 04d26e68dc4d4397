/*
 * Builds the floor in a fixed order: the plant, then the scale's pseudo-terminal, whose path goes
 * into the ini, then the label folder and the terminal. The operator driver comes last, because
 * its first display opens the scale port.
 */
#include "gui/support/PlantFloor.h"

#include <QDir>

#include "scale/ScaleLink.h"

namespace kt::test {

PlantFloor::PlantFloor(const FloorSettings& settings) : plant_(settings.extraSql) {
  QString ini;
  if (settings.scale) {
    scale_ = std::make_unique<Pty>();
    ini += QStringLiteral("[scale]\nport=%1\n").arg(scale_->slavePath());
  }
  ini += settings.ini;
  labelDir_ = settings.pdfDir.isEmpty() ? QDir(plant_.dir()).filePath(QStringLiteral("labels"))
                                        : settings.pdfDir;
  if (settings.pdfLabels) ini += QStringLiteral("[printer]\npdf_dir=%1\n").arg(labelDir_);
  terminal_ = std::make_unique<TerminalFixture>(plant_.path(), settings.now, ini);
  if (settings.labelWaitSeconds >= 0) Window().SetLabelWaitSeconds(settings.labelWaitSeconds);
  // Allowed boxes are registered before the driver shows the window, since the first display may
  // already raise one.
  for (const ExpectedBox& box : settings.allowed) Boxes().Allow(box);
  op_ = std::make_unique<OperatorDriver>(Window());  // the first display opens the scale port
  // Checked only after the driver's first display, which is what opens the scale port.
  ready_ = plant_.ok() && (!scale_ || (scale_->ok() && Window().Scale().PortIsOpen()));
}

PlantFloor::~PlantFloor() = default;

OtherTerminal& PlantFloor::Other() {
  if (!other_) other_ = std::make_unique<OtherTerminal>(plant_.path());
  return *other_;
}

QStringList PlantFloor::Pdfs() const {
  return QDir(labelDir_).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

}  // namespace kt::test
