#include "app/SiteCheck.h"

#include <QDate>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTextStream>

#include "app/CheckItem.h"
#include "app/ConfigConnection.h"
#include "app/ConfigDir.h"
#include "app/SiteCheckDatabase.h"
#include "app/SiteSettings.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "print/LabelOutput.h"
#include "print/PrinterCheck.h"
#include "scale/ScaleCheck.h"

namespace kt {

QString CheckLine(const CheckItem& item) {
  return QStringLiteral("%1 %2: %3").arg(item.ok ? QStringLiteral("OK  ") : QStringLiteral("FAIL"), item.name, item.detail);
}

QString InstalledKoreanFont() {
  const QStringList installed = QFontDatabase::families();
  for (const char* wanted : {"NanumBarunGothic", "NanumGothic", "NanumSquare", "Noto Sans CJK KR"}) {
    const QString family = QString::fromLatin1(wanted);
    if (installed.contains(family) && QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean))
      return family;
  }
  return QString();
}

int RunSiteCheck(QTextStream& out) {
  int passed = 0, failed = 0;
  auto report = [&](const CheckItem& item) {
    ++(item.ok ? passed : failed);
    out << CheckLine(item) << '\n';
    out.flush();  // the scale may keep the next line waiting a few seconds
  };

  out << "configuration folder " << GetSystemDir() << '\n';
  const Result<ConnectionRecord> record = ReadConnectionRecord();
  if (!record) {
    report({false, QStringLiteral("connection record"), record.error()});
  } else if (record->server.isEmpty() || record->database.isEmpty()) {
    report({false, QStringLiteral("connection record"), QStringLiteral("server or database item empty")});
  } else {
    report({true, QStringLiteral("connection record"),
            QStringLiteral("server %1, user %2, database %3").arg(record->server, record->user, record->database)});
  }

  DbConnector connector;
  const Status connected = record ? ConnectFromConfiguration(connector) : Status::Failure(record.error());
  report({connected.ok(), QStringLiteral("connection"), connected.ok() ? QStringLiteral("connected") : connected.error()});
  if (connected) {
    DbRecordset rs;
    rs.Connection(connector);
    CheckDatabase(rs, QDate::currentDate(), report);
  } else {
    report({false, QStringLiteral("tables and routines"), QStringLiteral("not checked without a connection")});
  }

  const QString iniPath = GetSystemDir() + QStringLiteral("/terminal.ini");
  const SiteSettings settings = SiteSettings::Load();
  out << "site settings " << (QFileInfo::exists(iniPath) ? iniPath : QStringLiteral("(none; defaults)")) << '\n';
  report(CheckScale(settings.scalePort));
  report(CheckLabelOutput(LabelOutputFrom(settings)));

  const QString font = InstalledKoreanFont();
  report({!font.isEmpty(), QStringLiteral("Korean font"),
          font.isEmpty() ? QStringLiteral("none of NanumBarunGothic, NanumGothic (fonts-nanum)") : font});

  if (failed == 0)
    out << "all " << passed << " checks passed\n";
  else
    out << failed << " of " << passed + failed << " checks failed\n";
  out.flush();
  return failed == 0 ? 0 : 1;
}

}  // namespace kt
