#include "config/ConfigWriter.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "config/ConfigScramble.h"
#include "config/ConfigStore.h"

namespace kt {
namespace {

constexpr int kItemWidth = 30;

// The reader trims blanks at both ends of every field and takes a field that starts with a double
// quote as quoted: a tab in front of such a start, or after a closing blank, keeps the piece as
// it is, and unscrambling drops the tabs without using a random value.
QByteArray EncodePiece(const QString& piece) {
  QByteArray out = piece.toLatin1();
  if (out.startsWith(' ') || out.startsWith('"')) out.prepend('\t');
  if (out.endsWith(' ')) out.append('\t');
  return out;
}

}  // namespace

QString ConfigValueProblem(const QString& label, const QString& value) {
  if (value.size() > kItemWidth)
    return QStringLiteral("%1 is longer than %2 characters").arg(label).arg(kItemWidth);
  for (QChar ch : value) {
    if (ch.unicode() < 32 || ch.unicode() > 126)
      return QStringLiteral("%1 holds a character other than printable ASCII").arg(label);
  }
  if (value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' ')))
    return QStringLiteral("%1 begins or ends with a blank, which would be lost").arg(label);
  return QString();
}

QString BuildConfigRecord(const ConfigRecordValues& v) {
  return QStringLiteral("K") + v.server.leftJustified(kItemWidth) +
         v.user.leftJustified(kItemWidth) + v.password.leftJustified(kItemWidth) +
         v.database.leftJustified(kItemWidth);
}

Result<QByteArray> EncodeConfigFileText(const QString& scrambled) {
  QByteArray out;
  const QStringList pieces = scrambled.split(QLatin1Char(','));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) out.append(',');
    out.append(EncodePiece(pieces[i]));
  }
  // The guard tabs come back from the reader; unscrambling drops them, so compare without them.
  // The file as written ends in a line end, which the terminal reads through ConfigRecordText.
  auto printable = [](QString text) {
    text.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() > 126; });
    return text;
  };
  if (printable(JoinConfigFields(out)) != scrambled ||
      printable(ConfigRecordText(out + '\n')) != scrambled)
    return Result<QByteArray>::Failure(
        QStringLiteral("the scrambled record cannot be written so that it reads back exactly"));
  return out;
}

Result<QByteArray> ConfigFileContent(const ConfigRecordValues& values) {
  Result<QByteArray> text = EncodeConfigFileText(ScrambleConfigText(BuildConfigRecord(values)));
  if (text) text.value() += '\n';
  return text;
}

Status WriteConfigRecord(const QString& dir, const ConfigRecordValues& values) {
  const Result<QByteArray> content = ConfigFileContent(values);
  if (!content) return Status::Failure(content.error());
  return WriteConfigFile(dir, content.value());
}

Status WriteConfigFile(const QString& dir, const QByteArray& content) {
  const QString path = dir + QLatin1Char('/') + QLatin1String(kConfigFileName);
  auto fail = [&](const char* what, int err) {
    return Status::Failure(
        QStringLiteral("%1 %2: %3")
            .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(err))));
  };
  if (!QDir().mkpath(dir))
    return Status::Failure(QStringLiteral("cannot create the folder ") + dir);
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temp = target + ".new";
  ::unlink(temp.constData());
  // A folder with the set-group-ID bit (the package's /etc/knit-terminal, group knit-terminal)
  // hands its group to the file, and the group may read it: the terminal runs as that group's user.
  struct stat folder {};
  const bool groupFolder =
      ::stat(QFile::encodeName(dir).constData(), &folder) == 0 && (folder.st_mode & S_ISGID);
  const mode_t mode = groupFolder ? 0640 : 0600;
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return fail("cannot write", errno);
  if (::fchmod(fd, mode) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.constData());
    return fail("cannot write", err);
  }
  qsizetype done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = errno;
      ::close(fd);
      ::unlink(temp.constData());
      return fail("cannot write", err);
    }
    done += n;
  }
  const int syncErr = ::fsync(fd) == 0 ? 0 : errno;
  const int closeErr = ::close(fd) == 0 ? 0 : errno;
  if (syncErr != 0 || closeErr != 0) {
    ::unlink(temp.constData());
    return fail("cannot write", syncErr != 0 ? syncErr : closeErr);
  }
  if (::rename(temp.constData(), target.constData()) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return fail("cannot replace", err);
  }
  return Status::Ok();
}

}  // namespace kt
