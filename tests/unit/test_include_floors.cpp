// The folders are floors and includes run one way, from the ground up: a file may include files
// of its own floor and of the floors below it, never of a floor above. This test reads every
// product file's includes, so an upward include fails the build's tests the day it is written.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {

// Lowest first. Folders on one line are one floor and may include each other.
const std::vector<QStringList>& Floors() {
  static const std::vector<QStringList> floors = {
      {"base"},                       // result shape, clock, number formats, operations log
      {"database", "database/tsql"},  // the database component and the embedded dialect
      {"config"},                     // configuration store and site settings
      {"scale", "print"},             // devices and outputs
      {"terminal"},                   // the terminal's working state, grids and shift clock
      {"orders"},                     // the plant's work, from the order to the roll
      {"rolls"},                      //
      {"offline"},                    // the roll journal kept while the server is away
      {"inquiry"},                    //
      {"widgets"},                    // the shared widget kit
      {"scale/gui", "print/gui"},     // windows of the devices and outputs
      {"orders/gui"},                 // panels and their controllers
      {"rolls/gui"},                  //
      {"offline/gui"},                //
      {"inquiry/gui"},                //
      {"terminal/gui"},               // the terminal window that assembles the panels
      {"app", "app/gui"},             // the program: start-up, site check, main
  };
  return floors;
}

std::optional<int> FloorOf(const QString& folder) {
  const auto& floors = Floors();
  for (int i = 0; i < static_cast<int>(floors.size()); ++i)
    if (floors[i].contains(folder)) return i;
  return std::nullopt;
}

QString FolderOf(const QString& path) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash);
}

// An include runs up when the included file's folder is a known floor above the includer's.
// Includes without a folder (generated files, the file's own neighbours) are not floors.
bool RunsUp(const QString& includer, const QString& included) {
  const std::optional<int> from = FloorOf(FolderOf(includer));
  const std::optional<int> to = FloorOf(FolderOf(included));
  return from && to && *to > *from;
}

QString SourceDir() {
  const QByteArray env = qgetenv("KT_SOURCE_DIR");
  return env.isEmpty() ? QStringLiteral(KT_SOURCE_DIR) : QString::fromLocal8Bit(env);
}

// Every product file, as a path relative to the source folder.
QStringList ProductFiles(const QString& root) {
  static const QStringList kNotProduct = {"tests", "tools",     "bench",   "db",
                                          "docs",  "packaging", "scripts", "cmake"};
  QStringList files;
  QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  const QDir base(root);
  while (it.hasNext()) {
    const QString rel = base.relativeFilePath(it.next());
    const QString top = rel.section(QLatin1Char('/'), 0, 0);
    if (!rel.contains(QLatin1Char('/')) || kNotProduct.contains(top) ||
        top.startsWith(QLatin1String("build")) || top.startsWith(QLatin1Char('.')))
      continue;
    files << rel;
  }
  return files;
}

QStringList QuotedIncludes(const QString& path) {
  static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                           QRegularExpression::MultilineOption);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(f.readAll());
  QStringList out;
  for (auto it = kInclude.globalMatch(text); it.hasNext();) out << it.next().captured(1);
  return out;
}

TEST(IncludeFloors, TheTableOrdersTheFloorsAsTheHouseIsBuilt) {
  struct Case {
    const char* includer;
    const char* included;
    bool up;
  };
  const Case cases[] = {
      {"database/DbRecordset.cpp", "base/OperationsLog.h", false},
      {"base/OperationsLog.cpp", "database/DbRecordset.h", true},
      {"database/DbConnector.cpp", "database/tsql/TSqlDialect.h", false},
      {"database/tsql/TSqlDialect.cpp", "database/SqlBuilder.h", false},  // one floor
      {"print/LabelOutput.h", "config/SiteSettings.h", false},
      {"orders/LotList.cpp", "rolls/RollHistory.h", true},  // orders stand below rolls
      {"rolls/RollSave.cpp", "orders/RollNumber.h", false},
      {"orders/gui/BoardController.cpp", "widgets/TerminalStyle.h", false},
      {"widgets/TerminalStyle.cpp", "orders/gui/OrderGrid.h", true},
      {"rolls/gui/HistoryController.cpp", "terminal/gui/TerminalWindow.h", true},
      {"terminal/gui/TerminalLayout.cpp", "rolls/gui/RollEntryBuilder.h", false},
      {"inquiry/ProgressQuery.cpp", "inquiry/gui/ProgressGridView.h", true},  // core below gui
      {"app/gui/TerminalStartup.cpp", "terminal/gui/TerminalWindow.h", false},
      {"database/EmbeddedDatabase.cpp", "EmbeddedSqlText.h", false},  // generated, no floor
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunsUp(QString::fromLatin1(c.includer), QString::fromLatin1(c.included)), c.up)
        << c.includer << " includes " << c.included;
}

TEST(IncludeFloors, EveryProductFolderHasAFloor) {
  const QStringList files = ProductFiles(SourceDir());
  ASSERT_FALSE(files.isEmpty()) << "no product files under " << SourceDir().toStdString();
  for (const QString& file : files)
    EXPECT_TRUE(FloorOf(FolderOf(file)).has_value())
        << file.toStdString() << ": its folder is not in the floor table; give it a floor";
}

TEST(IncludeFloors, NoProductFileIncludesAFloorAboveItsOwn) {
  const QString root = SourceDir();
  for (const QString& file : ProductFiles(root))
    for (const QString& included : QuotedIncludes(root + QLatin1Char('/') + file))
      EXPECT_FALSE(RunsUp(file, included))
          << file.toStdString() << " includes " << included.toStdString()
          << ", which lies on a floor above; move the shared part down a floor or pass it in";
}

}  // namespace
