// The folders are floors and includes run one way, from the ground up: a file may include files
// of its own floor and of the floors below it, never of a floor above. This test reads every
// product file's includes, so an upward include fails the build's tests the day it is written.
// It also reads every window file for the record set's statement operations: the data work
// belongs to core operations, and a rule nobody checks is soon broken.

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
      {"print/gui"},                  // windows of the outputs: label window, report viewer
      {"offline/gui"},                // the outage's panels, and the seam the handlers ask
      {"orders/gui"},                 // panels and their controllers
      {"rolls/gui"},                  //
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

QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList QuotedIncludes(const QString& path) {
  static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                           QRegularExpression::MultilineOption);
  const QString text = ReadText(path);
  QStringList out;
  for (auto it = kInclude.globalMatch(text); it.hasNext();) out << it.next().captured(1);
  return out;
}

// Window files: the gui library's own folders and the widget kit.
bool IsWindowFile(const QString& path) {
  const QString folder = FolderOf(path);
  return folder.endsWith(QLatin1String("/gui")) || folder == QLatin1String("widgets");
}

// The code of a C++ text without its comments and its string and character literals, so that a
// comment or a message naming an operation is not taken for a call of it.
QString CodeOnly(const QString& text) {
  static const QRegularExpression kNotCode(
      QStringLiteral(
          R"re(//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*')re"),
      QRegularExpression::DotMatchesEverythingOption);
  QString code = text;
  return code.replace(kNotCode, QStringLiteral(" "));
}

// The record set's operations that run a statement or a transaction, called in a text.
QStringList StatementCalls(const QString& text) {
  static const QRegularExpression kCall(
      QStringLiteral(R"re(\b(OpenRs|ExecuteSql|BeginTrans|CommitTrans|RollbackTrans)\s*\()re"));
  QStringList calls;
  for (auto it = kCall.globalMatch(CodeOnly(text)); it.hasNext();) calls << it.next().captured(1);
  return calls;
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

TEST(WindowFiles, TheStatementCheckSeesCallsAndNotWords) {
  struct Case {
    const char* text;
    QStringList calls;
  };
  const Case cases[] = {
      {"if (!window_.DbRs().OpenRs(sql)) return;", {"OpenRs"}},
      {"rs->ExecuteSql (text);\nrs.BeginTrans();", {"ExecuteSql", "BeginTrans"}},
      {"connector.CommitTrans(); connector.RollbackTrans();", {"CommitTrans", "RollbackTrans"}},
      {"// the operation calls OpenRs(sql) itself\nLoadLotList(rs, key);", {}},
      {"/* ExecuteSql( */ const char* m = \"ExecuteSql(\"; char c = '(';", {}},
      {"Result r = OpenRsLater(x); bool ok = MyExecuteSql(y);", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatementCalls(QString::fromUtf8(c.text)), c.calls) << c.text;
}

TEST(WindowFiles, NoWindowFileRunsAStatement) {
  const QString root = SourceDir();
  int windowFiles = 0;
  for (const QString& file : ProductFiles(root)) {
    if (!IsWindowFile(file)) continue;
    ++windowFiles;
    const QStringList calls = StatementCalls(ReadText(root + QLatin1Char('/') + file));
    EXPECT_TRUE(calls.isEmpty())
        << file.toStdString() << " calls " << calls.join(QLatin1String(", ")).toStdString()
        << ": a window reads captions, calls one core operation and shows its outcome; move the "
           "statement into an operation of the subsystem's core folder";
  }
  EXPECT_GT(windowFiles, 0) << "no window files under " << root.toStdString();
}

}  // namespace
