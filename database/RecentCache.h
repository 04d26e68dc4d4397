#pragma once
// A bounded map of the most recently used entries, keyed by text. The database layer keeps the
// translations and prepared queries of recent statements in it: a machine pressed again or a
// roll saved in the same shape runs without translating and preparing the statement afresh.

#include <QHash>
#include <QString>
#include <list>
#include <utility>

namespace kt {

template <typename Value>
class RecentCache {
 public:
  explicit RecentCache(int capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // The entry for key, now the most recent; nullptr when there is none.
  Value* Find(const QString& key) {
    const auto it = index_.constFind(key);
    if (it == index_.constEnd()) return nullptr;
    items_.splice(items_.begin(), items_, *it);
    return &items_.front().second;
  }

  // Stores value as the most recent entry for key; the least recent goes when the cache is full.
  Value& Insert(const QString& key, Value value) {
    if (const auto it = index_.constFind(key); it != index_.constEnd()) {
      items_.erase(*it);
      index_.remove(key);
    }
    items_.emplace_front(key, std::move(value));
    index_.insert(key, items_.begin());
    while (static_cast<int>(items_.size()) > capacity_) {
      index_.remove(items_.back().first);
      items_.pop_back();
    }
    return items_.front().second;
  }

  void Clear() {
    index_.clear();
    items_.clear();
  }
  int Size() const { return static_cast<int>(items_.size()); }

 private:
  using Items = std::list<std::pair<QString, Value>>;
  int capacity_;
  Items items_;
  QHash<QString, typename Items::iterator> index_;
};

}  // namespace kt
