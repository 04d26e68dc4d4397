/*
 * A byte ring whose two float positions each advance modulo kSlots; the filled count is their
 * distance, so full means one free slot.
 */
#include "scale/vbQueue.h"

#include <cmath>

namespace kt {

namespace {
float NextPosition(float position) { return std::fmod(position + 1.0f, float(vbQueue::kSlots)); }
}  // namespace

void vbQueue::Clear() {
  data_.fill(0);
  writePos_ = 0;
  readPos_ = 0;
}

float vbQueue::QueueSize() const {
  // Adding kSlots keeps the argument positive after a wrap: write 2, read 1020 gives 6.
  return std::fmod(writePos_ - readPos_ + float(kSlots), float(kSlots));
}

bool vbQueue::PutByte(const std::uint8_t& value) {
  if (QueueSize() == float(kCapacity)) return false;
  data_[static_cast<std::size_t>(writePos_)] = value;
  writePos_ = NextPosition(writePos_);
  return true;
}

bool vbQueue::GetByte(std::uint8_t& value) {
  if (QueueSize() == 0.0f) {
    value = 0;
    return false;
  }
  value = data_[static_cast<std::size_t>(readPos_)];
  readPos_ = NextPosition(readPos_);
  return true;
}

}  // namespace kt
