#pragma once
// Small helpers of the demo plant builder: a fixed-seed random source (the same on every
// machine and library, unlike the standard distributions) and a prepared row inserter.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <initializer_list>

namespace kt::demo {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi inclusive.
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return Range(1, 100) <= percent; }
  template <typename List>
  const auto& Pick(const List& list) {
    return list[Range(0, static_cast<int>(list.size()) - 1)];
  }
  // A weight in kg with one decimal between lo and hi.
  double Kg(double lo, double hi) {
    return (static_cast<int>(lo * 10) + Range(0, static_cast<int>((hi - lo) * 10))) / 10.0;
  }

 private:
  std::uint64_t state_;
};

// INSERT INTO table (columns) with bound values; prepared once, run per row.
class Inserter {
 public:
  Inserter(const QSqlDatabase& db, const QString& table, const QStringList& columns)
      : query_(db), table_(table) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    ok_ = query_.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    if (!ok_) error_ = QStringLiteral("%1: %2").arg(table, query_.lastError().text());
  }
  bool Add(std::initializer_list<QVariant> values) {
    if (!ok_) return false;
    int i = 0;
    for (const QVariant& v : values) query_.bindValue(i++, v);
    if (!query_.exec()) {
      ok_ = false;
      error_ = QStringLiteral("%1: %2").arg(table_, query_.lastError().text());
    }
    return ok_;
  }
  bool ok() const { return ok_; }
  const QString& error() const { return error_; }

 private:
  QSqlQuery query_;
  QString table_;
  bool ok_ = false;
  QString error_;
};

}  // namespace kt::demo
