// Reading a configuration file only when it is an ordinary file within its size cap.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/RegularFile.h"

namespace kt {
namespace {

using S = RegularFileRead::Status;

TEST(RegularFile, OnlyOrdinaryFilesWithinTheCapAreRead) {
  QTemporaryDir dir;
  // Returns true only when the file opened and every byte went in, so a short write stops the test
  // before any case runs on a half-made file.
  auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  };
  ASSERT_TRUE(write("small", "abc\n"));
  ASSERT_TRUE(write("at-cap", QByteArray(16, 'x')));
  // With the cap of 16 passed below, 16 bytes still read and 17 give TooLarge, so a size equal to
  // the cap is allowed.
  ASSERT_TRUE(write("over-cap", QByteArray(17, 'x')));
  ASSERT_TRUE(write("empty", ""));
  ASSERT_TRUE(QFile::link(dir.filePath("small"), dir.filePath("link-to-small")));
  // Links are followed and judged by their target: this one reaches a device and is NotRegular,
  // while the link to "small" reads its bytes.
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("link-to-zero")));
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

  const struct {
    const char* name;
    S status;
    QByteArray bytes;
  } cases[] = {
      {"small", S::Read, "abc\n"},
      {"at-cap", S::Read, QByteArray(16, 'x')},
      {"empty", S::Read, ""},
      {"link-to-small", S::Read, "abc\n"},
      {"over-cap", S::TooLarge, {}},
      {"link-to-zero", S::NotRegular, {}},
      {"fifo", S::NotRegular, {}},  // returns at once: nothing waits for a writer
      {"folder", S::NotRegular, {}},
      {"missing", S::Missing, {}},
      {"small/below-a-file", S::Missing, {}},
  };
  for (const auto& c : cases) {
    const RegularFileRead r = ReadRegularFile(dir.filePath(c.name), 16);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.bytes, c.bytes) << c.name;
    // An error text is present exactly when the read failed.
    EXPECT_EQ(r.error.isEmpty(), r.ok()) << c.name;
    if (!r.ok()) {
      // Every failure, even a missing path, names the path that was asked for.
      EXPECT_TRUE(r.error.contains(dir.filePath(c.name))) << c.name;
    }
  }
}

}  // namespace
}  // namespace kt
