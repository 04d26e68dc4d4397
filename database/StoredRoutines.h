#pragma once
// The plant's server-side routines as the embedded database keeps them (table KT_ROUTINE): the
// dialect translation runs a procedure or function call from their bodies. Read once per
// connection, at the first call that needs one.

#include <QHash>
#include <QString>
#include <optional>
#include <utility>

#include "database/tsql/TSqlDialect.h"

namespace kt {

class StoredRoutines {
 public:
  // `connection`: the Qt SQL connection name the routines are read through.
  explicit StoredRoutines(QString connection) : connection_(std::move(connection)) {}

  // A routine by its name, in any case and with or without "dbo."; none when the table has no
  // such routine or cannot be read.
  std::optional<StoredRoutine> Find(const QString& name);
  // A new connection may reach another database: its routines are read afresh.
  void Forget();

 private:
  void Load();

  QString connection_;
  bool loaded_ = false;
  QHash<QString, StoredRoutine> routines_;
};

}  // namespace kt
