#pragma once
// A first-in, first-out ring of bytes of the kind that sits between a serial receive event and
// the code consuming its bytes. The positions are single-precision numbers, as the class has
// always kept them; every value they take (0..1023) is exact in a float.

#include <array>
#include <cstdint>

namespace kt {

class vbQueue {
 public:
  static constexpr int kSlots = 1024;
  static constexpr int kCapacity = kSlots - 1;  // one slot stays free: equal positions mean empty

  vbQueue() { Clear(); }

  void Clear();
  bool PutByte(const std::uint8_t& value);  // false, nothing stored, when full
  bool GetByte(std::uint8_t& value);        // false and value 0 when empty
  float QueueSize() const;

  // Read-only view of the storage, for checking what Clear leaves behind.
  const std::array<std::uint8_t, kSlots>& Storage() const { return data_; }

 private:
  std::array<std::uint8_t, kSlots> data_{};
  float writePos_ = 0;
  float readPos_ = 0;
};

}  // namespace kt
