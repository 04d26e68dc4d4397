/*
 * Puts kSettlingCaption on SAVE while the scale reading moves, and restores the old caption on
 * destruction.
 */
#include "rolls/gui/SettlingCaption.h"

#include <QPushButton>

#include "scale/ScaleLink.h"

namespace kt {

SettlingCaption::SettlingCaption(QPushButton* save, const ScaleLink& scale) : save_(save) {
  // A closed port or a settled reading leaves shown_ false, so the destructor changes nothing.
  if (!scale.PortIsOpen() || scale.LatestStability() != ReadingStability::Moving) return;
  caption_ = save_->text();
  shown_ = true;
  save_->setText(kSettlingCaption);
  save_->repaint();
}

SettlingCaption::~SettlingCaption() {
  if (shown_) save_->setText(caption_);
}

}  // namespace kt
