#include "print/SavedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kt {

namespace {

// Less than this free in the folder counts as a full disk when the system gave no reason.
constexpr qint64 kFullDiskBytes = 64 * 1024;

struct CauseText {
  QString korean;
  QString english;
};

CauseText TextOf(SaveFailureCause cause, const QString& detail) {
  switch (cause) {
    case SaveFailureCause::FolderMissing:
      return {QStringLiteral("저장할 폴더가 없습니다."),
              QStringLiteral("the folder does not exist")};
    case SaveFailureCause::NoPermission:
      return {QStringLiteral("이 폴더에 쓸 권한이 없습니다."),
              QStringLiteral("no permission to write in this folder")};
    case SaveFailureCause::NoSpace:
      return {QStringLiteral("디스크에 남은 공간이 없습니다."),
              QStringLiteral("no space left on the disk")};
    case SaveFailureCause::Other:
      break;
  }
  const QString why = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
  return {QStringLiteral("파일을 쓸 수 없습니다.") + why,
          QStringLiteral("the file could not be written") + why};
}

// One step of the save that failed: its errno, and whether the part file must go.
struct Step {
  bool ok = true;
  int err = 0;
};

Step WriteAll(int fd, const QByteArray& bytes) {
  const char* at = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return {false, errno};
    }
    at += n;
    left -= n;
  }
  // The data reaches the disk before the name does: a full disk shows here at the latest.
  if (::fsync(fd) != 0) return {false, errno};
  return {};
}

}  // namespace

SavedFileKind ExcelFileKind() {
  return {QStringLiteral("엑셀 파일"), QStringLiteral("Excel workbook")};
}

SavedFileKind PdfFileKind() { return {QStringLiteral("PDF 파일"), QStringLiteral("PDF file")}; }

SavedFileKind LabelFileKind() {
  return {QStringLiteral("라벨 PDF 파일"), QStringLiteral("label PDF file")};
}

SaveFailureCause DiagnoseSaveFailure(const QString& path, int err) {
  const QFileInfo folder(QFileInfo(path).absolutePath());
  if (!folder.isDir() || err == ENOENT || err == ENOTDIR) return SaveFailureCause::FolderMissing;
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return SaveFailureCause::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveFailureCause::NoPermission;
    default:
      break;
  }
  if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK) != 0)
    return SaveFailureCause::NoPermission;
  const QStorageInfo storage(folder.absoluteFilePath());
  if (storage.isValid() && storage.bytesAvailable() < kFullDiskBytes)
    return SaveFailureCause::NoSpace;
  return SaveFailureCause::Other;
}

QString SaveFailureText(const SavedFileKind& kind, const QString& path, SaveFailureCause cause,
                        const QString& detail, bool previousKept) {
  const CauseText why = TextOf(cause, detail);
  QString ko = kind.korean + QStringLiteral("을 저장하지 못했습니다: ") + why.korean;
  QString en = QStringLiteral("The ") + kind.english + QStringLiteral(" could not be written: ") +
               why.english + QLatin1Char('.');
  if (previousKept) {
    ko += QStringLiteral("\r\n이전 파일은 그대로 있습니다.");
    en += QStringLiteral("\r\nThe previous file is untouched.");
  }
  return ko + QStringLiteral("\r\n\r\n") + en + QStringLiteral("\r\n\r\n") +
         QDir::toNativeSeparators(path);
}

namespace {

// The file a save lands in: a symlinked target is written through its link (the link stays and
// the file it points to is replaced), so a site's link into a shared folder keeps working.
QByteArray RealTarget(const QByteArray& target) {
  QByteArray at = target;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    QByteArray link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.constData(), link.data(), static_cast<size_t>(link.size()));
    if (n <= 0) return at;
    link.truncate(n);
    if (!link.startsWith('/')) {
      const qsizetype slash = at.lastIndexOf('/');
      link.prepend(slash >= 0 ? at.left(slash + 1) : QByteArray());
    }
    at = link;
  }
  return at;
}

}  // namespace

Status WriteFileReplacing(const QString& path, const QByteArray& bytes, const SavedFileKind& kind) {
  const bool previous = QFileInfo::exists(path);
  const QByteArray target = RealTarget(QFile::encodeName(path));
  const QByteArray part = target + ".part";
  auto fail = [&](int err) {
    ::unlink(part.constData());
    const QString detail = err ? QString::fromLocal8Bit(std::strerror(err)) : QString();
    return Status::Failure(
        SaveFailureText(kind, path, DiagnoseSaveFailure(path, err), detail, previous));
  };

  // The new file takes the old one's mode and owner: a report kept private (0600) or shared with
  // a group stays so after every save. Until then the part file is readable by its maker only.
  struct stat old {};
  const bool replacing = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
  const int fd =
      ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, replacing ? 0600 : 0644);
  if (fd < 0) return fail(errno);
  if (replacing) {
    // Only root may give a file away; anyone else's file keeps its maker, as any editor leaves it.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // Not a member of the old file's group: the new file keeps the maker's own.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
      const int err = errno;
      ::close(fd);
      return fail(err);
    }
  }
  Step written = WriteAll(fd, bytes);
  if (::close(fd) != 0 && written.ok) written = {false, errno};
  if (!written.ok) return fail(written.err);
  // rename() replaces the old file in one step.
  if (std::rename(part.constData(), target.constData()) != 0) return fail(errno);
  return Status::Ok();
}

}  // namespace kt
