// The office's saved files: written beside the target and moved over it, a failure that says why
// in Korean and English and what became of the file that was there, and the folder the save
// dialogs start in.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "print/SaveFolder.h"
#include "print/SavedFile.h"
#include "support/QStringPrinter.h"

using namespace kt;

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

TEST(SavedFile, ReplacesTheFileInOneStepAndLeavesNothingBeside) {
  QTemporaryDir dir;
  const QString path = dir.filePath("통보일지.xlsx");
  ASSERT_TRUE(WriteFileReplacing(path, "first", ExcelFileKind()).ok());
  ASSERT_TRUE(WriteFileReplacing(path, "second", ExcelFileKind()).ok());
  EXPECT_EQ(Read(path), "second");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{"통보일지.xlsx"});
}

// Re-exporting made a private file 0644 and replaced a link to the shared folder with a plain
// file: the new file keeps the old one's mode and owner, and a link is written through.
TEST(SavedFile, ASavedOverFileKeepsItsModeOwnerAndLink) {
  QTemporaryDir dir;
  const QString path = dir.filePath("private.xlsx");
  ASSERT_TRUE(WriteFileReplacing(path, "first", ExcelFileKind()).ok());
  for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    ASSERT_TRUE(WriteFileReplacing(path, "again", ExcelFileKind()).ok());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_uid, ::getuid());
  }

  ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
  const QString real = dir.filePath("shared/report.pdf");
  ASSERT_TRUE(WriteFileReplacing(real, "old", PdfFileKind()).ok());
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  const QString relative = dir.filePath("relative.pdf"), absolute = dir.filePath("absolute.pdf");
  const QString chained = dir.filePath("chained.pdf");
  ASSERT_EQ(::symlink("shared/report.pdf", QFile::encodeName(relative).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(absolute).constData()),
            0);
  ASSERT_EQ(::symlink("relative.pdf", QFile::encodeName(chained).constData()), 0);
  for (const QString& link : {relative, absolute, chained}) {
    const QByteArray bytes = "through " + QFile::encodeName(link);
    ASSERT_TRUE(WriteFileReplacing(link, bytes, PdfFileKind()).ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << qPrintable(link);
    EXPECT_EQ(Read(real), bytes);
    EXPECT_EQ(QFileInfo(real).permissions() & QFileDevice::ReadOther, 0);
  }
  EXPECT_EQ(QDir(dir.filePath("shared")).entryList(QDir::Files), QStringList{"report.pdf"});
}

// Any failure on the way keeps the previous file byte for byte and says so; without a previous
// file it says nothing of one.
TEST(SavedFile, AFailedWriteKeepsThePreviousFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("report.pdf");
  ASSERT_TRUE(WriteFileReplacing(path, "yesterday", PdfFileKind()).ok());
  ASSERT_TRUE(QDir(dir.path()).mkdir("report.pdf.part"));  // the part file cannot be made
  const Status failed = WriteFileReplacing(path, "today", PdfFileKind());
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(Read(path), "yesterday");
  const QString isDir = QString::fromLocal8Bit(std::strerror(EISDIR));
  EXPECT_EQ(failed.error(),
            "PDF 파일을 저장하지 못했습니다: 파일을 쓸 수 없습니다. (" + isDir +
                ")\r\n이전 파일은 그대로 있습니다.\r\n\r\n"
                "The PDF file could not be written: the file could not be written (" +
                isDir + ").\r\nThe previous file is untouched.\r\n\r\n" + path);

  const QString fresh = dir.filePath("missing/new.pdf");
  const Status none = WriteFileReplacing(fresh, "today", PdfFileKind());
  EXPECT_EQ(none.error(),
            "PDF 파일을 저장하지 못했습니다: 저장할 폴더가 없습니다.\r\n\r\n"
            "The PDF file could not be written: the folder does not exist.\r\n\r\n" +
                fresh);
}

// The reason from the system's error number, and from the folder where the number says nothing.
TEST(SavedFile, TheCauseNamesWhatTheOfficeCanMend) {
  QTemporaryDir dir;
  const QString inFolder = dir.filePath("x.xlsx");
  const struct {
    QString path;
    int err;
    SaveFailureCause cause;
  } cases[] = {
      {inFolder, ENOSPC, SaveFailureCause::NoSpace},
      {inFolder, EDQUOT, SaveFailureCause::NoSpace},
      {inFolder, EACCES, SaveFailureCause::NoPermission},
      {inFolder, EPERM, SaveFailureCause::NoPermission},
      {inFolder, EROFS, SaveFailureCause::NoPermission},
      {inFolder, ENOENT, SaveFailureCause::FolderMissing},
      {dir.filePath("gone/x.xlsx"), 0, SaveFailureCause::FolderMissing},
      {dir.filePath("gone/x.xlsx"), EIO, SaveFailureCause::FolderMissing},
      {inFolder, EIO, SaveFailureCause::Other},
      {inFolder, 0, SaveFailureCause::Other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DiagnoseSaveFailure(c.path, c.err), c.cause) << c.path.toStdString() << " " << c.err;

  const struct {
    SaveFailureCause cause;
    const char* korean;
    const char* english;
  } texts[] = {
      {SaveFailureCause::NoSpace, "디스크에 남은 공간이 없습니다.", "no space left on the disk"},
      {SaveFailureCause::NoPermission, "이 폴더에 쓸 권한이 없습니다.",
       "no permission to write in this folder"},
  };
  for (const auto& t : texts)
    EXPECT_EQ(SaveFailureText(ExcelFileKind(), "/srv/x.xlsx", t.cause, {}, true),
              QString::fromUtf8("엑셀 파일을 저장하지 못했습니다: ") + QString::fromUtf8(t.korean) +
                  "\r\n이전 파일은 그대로 있습니다.\r\n\r\nThe Excel workbook could not be "
                  "written: " +
                  t.english + ".\r\nThe previous file is untouched.\r\n\r\n/srv/x.xlsx");
}

TEST(SaveFolder, StartsInTheSiteFolderMadeWhenMissingThenInTheLastOne) {
  QTemporaryDir dir;
  const QString site = dir.filePath("exports/2024");
  SaveFolder folder(site);
  EXPECT_EQ(folder.Start(), site);
  EXPECT_TRUE(QDir(site).exists());

  const QString other = dir.filePath("office");
  ASSERT_TRUE(QDir().mkpath(other));
  folder.Remember(QDir(other).filePath("a.xlsx"));
  EXPECT_EQ(folder.Start(), other);
  // A folder removed since is not offered again.
  ASSERT_TRUE(QDir(other).removeRecursively());
  EXPECT_EQ(folder.Start(), site);

  // No site folder: the documents folder.
  EXPECT_FALSE(SaveFolder().Configured().isEmpty());
  EXPECT_EQ(SaveFolder(" ").Configured(), SaveFolder().Configured());
}

// A relative export_dir is a folder under the documents folder; one that cannot be made (a path
// through a regular file) is a site problem, and the dialogs start in the documents folder.
TEST(SaveFolder, UnusableSiteFolderFallsBackToTheDocumentsFolder) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  qunsetenv("XDG_CONFIG_HOME");
  const QString documents = home.filePath("Documents");
  QFile file(home.filePath("plain-file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  EXPECT_EQ(ExportFolderPath(" 통보일지/2024 "), documents + "/통보일지/2024");
  EXPECT_EQ(SaveFolder("통보일지").Start(), documents + "/통보일지");
  EXPECT_EQ(ExportFolderPath(""), documents);

  const QString underFile = home.filePath("plain-file/exports");
  EXPECT_EQ(SaveFolder(underFile).Start(), documents);
  const CheckItem check = CheckExportFolder(underFile);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.detail, "[inquiry] export_dir " + underFile + ": " + home.filePath("plain-file") +
                              " is a file, not a folder; the save dialogs start in " + documents);
  EXPECT_TRUE(CheckExportFolder("exports").ok);
  EXPECT_EQ(CheckExportFolder("exports").detail, documents + "/exports");

  qputenv("HOME", oldHome);
  if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);
}
