#include "database/ServerCollation.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace kt {

namespace {

int TrimmedLength(const unsigned char* text, int length) {
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

int RegisterOnConnection(sqlite3* db, char** /*error*/, const sqlite3_api_routines* /*api*/) {
  return sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, CompareAsServer, nullptr);
}

}  // namespace

int CompareAsServer(void*, int length1, const void* text1, int length2, const void* text2) {
  const auto* a = static_cast<const unsigned char*>(text1);
  const auto* b = static_cast<const unsigned char*>(text2);
  const int n1 = TrimmedLength(a, length1);
  const int n2 = TrimmedLength(b, length2);
  const int common = sqlite3_strnicmp(reinterpret_cast<const char*>(a),
                                      reinterpret_cast<const char*>(b), std::min(n1, n2));
  return common != 0 ? common : n1 - n2;
}

bool UseServerCollation() {
  static int status = SQLITE_OK;
  static std::once_flag once;
  std::call_once(once, [] {
    // SQLite calls the entry point with its own three arguments; the registration API takes it
    // as a plain function pointer.
    status = sqlite3_auto_extension(reinterpret_cast<void (*)()>(&RegisterOnConnection));
  });
  return status == SQLITE_OK;
}

}  // namespace kt
