// The scrambled configuration record: reading rule, scrambling, item cutting, kxconf.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <random>

#include "config/ConfigDir.h"
#include "config/ConfigScramble.h"
#include "config/ConfigStore.h"
#include "config/ConfigWriter.h"

namespace {

using namespace kt;

// Points KT_CONFIG_DIR at a fresh temporary folder, so ReadConfigItem reads whatever the test has
// just written there. TearDown unsets it so later tests see the default folder again.
class ConfigDirFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    qputenv("KT_CONFIG_DIR", tmp_.path().toLocal8Bit());
  }
  void TearDown() override { qunsetenv("KT_CONFIG_DIR"); }
  void WriteFile(const QByteArray& bytes) {
    // KXCONF_VUVU.DAT is the file name the reader looks for in the configured folder. The failure
    // test checks that its full path appears in errors.
    QFile f(tmp_.path() + "/KXCONF_VUVU.DAT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir tmp_;
};

// What unscrambling sees of a text: its printable characters.
// An item's text, or the failure marked as such, so that a comparison shows either.
QString Item(int item) {
  const Result<QString> read = ReadConfigItem(item);
  // A failure becomes a marked text holding the error, so a failed read shows its reason in the
  // comparison instead of passing as an empty item.
  return read ? read.value() : QStringLiteral("<failed: %1>").arg(read.error());
}

QString Printable(QString text) {
  // Keeps only code points 32 to 126, so a round trip is compared on the printable characters
  // alone.
  text.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() > 126; });
  return text;
}

// An unset or empty variable falls back to /etc/knit-terminal. One or more trailing slashes are
// stripped, and a long path passes whole.
TEST(ConfigDir, FollowsEnvironmentWithoutTrailingSlash) {
  const QString longDir = "/srv/plant-terminals/line-07/knit-terminal-configuration";
  const struct {
    const char* env;
    QString expected;
  } cases[] = {{nullptr, "/etc/knit-terminal"},
               {"", "/etc/knit-terminal"},
               {"/tmp/kt/", "/tmp/kt"},
               {"/tmp/kt//", "/tmp/kt"},
               {"/tmp/kt", "/tmp/kt"},
               {"/srv/plant-terminals/line-07/knit-terminal-configuration/", longDir}};
  for (const auto& c : cases) {
    if (c.env)
      qputenv("KT_CONFIG_DIR", c.env);
    else
      qunsetenv("KT_CONFIG_DIR");
    EXPECT_EQ(GetSystemDir(), c.expected) << (c.env ? c.env : "(unset)");
  }
  // Unset so that later tests do not inherit the last case's folder.
  qunsetenv("KT_CONFIG_DIR");
}

TEST(KeyTextHash, KnownValues) {
  // The first character always cancels (both exponents 0); 'z' * 2^30 wraps in 32 bits.
  const struct {
    QString text;
    quint32 hash;
  } cases[] = {{"", 0u}, {"A", 0u}, {"AB", 137280u}, {QString(18, 'z'), 2291535224u}};
  // The values are pinned; any change to KeyTextHash changes them.
  for (const auto& c : cases) EXPECT_EQ(KeyTextHash(c.text), c.hash) << c.text.toStdString();
}

TEST(ConfigScramble, NonPrintableCharactersAreDroppedWithoutUsingARandomValue) {
  const QString record = "Kdb-server" + QString(20, ' ') + "sa";
  const QString scrambled = ScrambleConfigText(record);
  ASSERT_NE(scrambled, record);
  // A tab, code 200, DEL and a Hangul syllable are inserted at different places. Each is dropped
  // before unscrambling without shifting the characters after it, so the record comes back whole.
  QString noisy = scrambled;
  noisy.insert(5, QChar('\t'));
  noisy.insert(0, QChar(200));
  noisy.append(QChar(0x7f));
  noisy.insert(12, QString::fromUtf8("가"));
  EXPECT_EQ(UnscrambleConfigText(noisy), record);
  // Every printable character survives unscrambling and stays printable.
  QString all;
  for (int c = 32; c <= 126; ++c) all.append(QChar(c));
  const QString back = UnscrambleConfigText(all);
  ASSERT_EQ(back.size(), all.size());
  for (QChar ch : back) EXPECT_TRUE(ch.unicode() >= 32 && ch.unicode() <= 126);
  // All 95 printable characters unscramble to 95 printable characters, and scrambling them returns
  // the input, so the two functions invert each other on that range.
  EXPECT_EQ(ScrambleConfigText(back), all);
}

// JoinConfigFields follows these rules. CR, LF or CRLF end a field like a comma, and a final line
// break adds no field. Blanks around a field are trimmed but tabs are not. A field that opens with
// a quote may hold commas, is trimmed after unquoting, loses anything after its closing quote, and
// runs to the line break if the quote is never closed. A quote later in a field is kept as
// written. A field is cut to 255 characters.
TEST(JoinConfigFields, ReadsLikeInputStatement) {
  const struct {
    QByteArray file;
    QString joined;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"abc\r\n", "abc"},
      {"a,b", "a,b"},
      {"a\r\nb\nc\rd", "a,b,c,d"},
      {"  a  ,  b  ", "a,b"},
      {"a,,b", "a,,b"},
      {"abc,", "abc,"},
      {"abc,\r\n", "abc,"},
      // Quoted fields may hold commas and are trimmed like every other field.
      {"\"  a, b  \",c", "a, b,c"},
      {"  \" x \" ,y", "x,y"},
      {"\"ab\"junk,c", "ab,c"},
      {"\"\",\"\"", ","},
      {"a\"b\",c", "a\"b\",c"},
      {"\"abc\ndef", "abc,def"},
      {"\t a \t", "\t a \t"},
      {QByteArray(300, 'x') + ",y", QString(255, 'x') + ",y"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinConfigFields(c.file), c.joined) << c.file.toStdString();
}

TEST(ConfigItemOfRecord, CutsByPosition) {
  // The record is "K" followed by four 30-character slots. Item 0 is the first character; items
  // 1–4 are their slots with blanks trimmed; item 5, a negative item or a huge one gives an empty
  // text.
  const QString record = "K" + QString("  my server").leftJustified(30) +
                         QString("sa").leftJustified(30) + QString("p w").leftJustified(30) +
                         QString("KNIT DB ").leftJustified(30) + "tail";
  const struct {
    int item;
    QString value;
  } cases[] = {{0, "K"},       {1, "my server"}, {2, "sa"}, {3, "p w"},
               {4, "KNIT DB"}, {5, ""},          {-1, ""},  {32767, ""}};
  for (const auto& c : cases) EXPECT_EQ(ConfigItemOfRecord(record, c.item), c.value) << c.item;
  // Item 0 is the single first character and is not trimmed, so a blank stays a blank.
  EXPECT_EQ(ConfigItemOfRecord(" rest", 0), " ");
  // A record that ends early gives shortened and empty items.
  EXPECT_EQ(ConfigItemOfRecord("Kserver" + QString(25, ' ') + "us", 2), "us");
  EXPECT_EQ(ConfigItemOfRecord("Kserver", 3), "");
}

TEST(EncodeConfigFileText, EveryPrintableTextReadsBackExactly) {
  // Commas, quotes and blanks are made frequent so that every awkward piece shape turns up.
  std::mt19937 random(20261213);
  const QString awkward = QStringLiteral(",,\"\"  ");
  std::uniform_int_distribution<int> length(0, 130), pick(0, 99), printable(32, 126);
  for (int round = 0; round < 30000; ++round) {
    QString text;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
      const int p = pick(random);
      text.append(p < 30 ? awkward[p % awkward.size()] : QChar(printable(random)));
    }
    const Result<QByteArray> written = EncodeConfigFileText(text);
    ASSERT_TRUE(written.ok()) << text.toStdString();
    const QByteArray& encoded = written.value();
    ASSERT_EQ(Printable(JoinConfigFields(encoded)), text) << encoded.toStdString();
    ASSERT_EQ(Printable(JoinConfigFields(encoded + "\r\n")), text);
  }
}

// 5000 random records go through ConfigFileContent, then joining, unscrambling and cutting, and
// every item must come back. Every 250th round, 20 in all, also goes through the real file and
// ReadConfigItem, without writing the file 5000 times.
TEST_F(ConfigDirFixture, RandomRecordsRoundTripThroughTheFile) {
  std::mt19937 random(4127);
  std::uniform_int_distribution<int> length(1, 30), printable(32, 126);
  auto value = [&] {
    QString v;
    const int n = length(random);
    for (int i = 0; i < n; ++i) v.append(QChar(printable(random)));
    // Blanks at the ends are refused by the writer, since the reader trims them.
    if (v.startsWith(' ')) v[0] = 'a';
    if (v.endsWith(' ')) v[v.size() - 1] = 'z';
    return v;
  };
  for (int round = 0; round < 5000; ++round) {
    const ConfigRecordValues values{value(), value(), value(), value()};
    const Result<QByteArray> written = ConfigFileContent(values);
    ASSERT_TRUE(written.ok()) << written.error().toStdString();
    const QByteArray& content = written.value();
    // Item 0 is the fixed "K" ahead of the four values.
    const QString expected[] = {"K", values.server, values.user, values.password, values.database};
    if (round % 250 == 0) {  // now and then through the real file
      ASSERT_TRUE(WriteConfigFile(tmp_.path(), content));
      for (int item = 0; item <= 4; ++item) ASSERT_EQ(Item(item), expected[item]);
    }
    const QString record = UnscrambleConfigText(JoinConfigFields(content));
    for (int item = 0; item <= 4; ++item)
      ASSERT_EQ(ConfigItemOfRecord(record, item), expected[item]) << content.toStdString();
  }
}

TEST_F(ConfigDirFixture, FileWrittenEarlierStillReads) {
  // Written by kxconf; guards the key text, hash constants and generator against any change,
  // which would make every terminal's configuration file unreadable.
  WriteFile(
      R"cfg("i7%}p=h('S@uP3+_ggr~W\Aik0WUL{1efD0!y9EGVbaPpK+afe?icK5o[\",]w n:Etn|&CC56Bk1J3Fm!T8~DHjIe;&b2yi+5O)}9zZM.7vB.8>xm{X=+i"r)cfg"
      "\n");
  // Item 3 shows that a quote, a comma and blanks inside a value survive the stored file.
  EXPECT_EQ(Item(1), "db.plant.local");
  EXPECT_EQ(Item(2), "sa");
  EXPECT_EQ(Item(3), "pa\"s, wo rd");
  EXPECT_EQ(Item(4), "KNIT DB");
}

TEST_F(ConfigDirFixture, FileWithBlanksInsideItsQuotesFromEarlierKxconfStillReads) {
  // Written by kxconf when it still put pieces in double quotes and relied on the blanks inside
  // them: the piece " HWI " keeps its blanks, or every later character would unscramble wrongly.
  const QByteArray file =
      R"cfg("iF4\sC}ICQd: d>_ggr~W\Aik0WUL{1]s.%!y9EGVbaPpK+afe?icK5o[\",]wZ{"F )cfg"
      "\t"
      R"cfg(," HWI ",Bk1J3Fm!T8~DHjIe;&d)$tO3-)}9zZM.7vB.8>xm{X=+i"r`)cfg"
      "\n";
  WriteFile(file);
  EXPECT_EQ(Item(1), "sqlsrv01,1433");
  EXPECT_EQ(Item(2), "knit");
  EXPECT_EQ(Item(3), "Knit7=z24xOu");
  EXPECT_EQ(Item(4), "MES_DB");
  // Any other form of the same text is read by the plain rule, which trims the quoted piece.
  WriteFile(file.chopped(1) + "\r\n");
  EXPECT_NE(Item(3), "Knit7=z24xOu");
  // kxconf now writes the same record without quotes, its blanks kept by guard tabs.
  const QByteArray now =
      ConfigFileContent({"sqlsrv01,1433", "knit", "Knit7=z24xOu", "MES_DB"}).value();
  EXPECT_FALSE(now.contains('"' + QByteArray(" HWI")));
  EXPECT_EQ(UnscrambleConfigText(JoinConfigFields(now)),
            UnscrambleConfigText(ConfigRecordText(file)));
}

// Each scrambled piece is encoded on its own and joined by comma, CRLF, LF or CR. A fifth file has
// noise inserted into every piece. All five must read back to the same items.
TEST_F(ConfigDirFixture, LineBreaksReadAsCommasAndNoiseShiftsNothing) {
  const ConfigRecordValues records[] = {{"srv", "user one", "p,w \"x\"", "db name 2"},
                                        {"10.0.0.7", "sa", "", "KNIT"}};
  for (const auto& values : records) {
    // The scrambled text cut at its commas, each piece a field of its own.
    QList<QByteArray> pieces;
    for (const QString& piece : ScrambleConfigText(BuildConfigRecord(values)).split(','))
      pieces.append(EncodeConfigFileText(piece).value());
    QList<QByteArray> noisy = pieces;
    for (QByteArray& piece : noisy)
      piece.insert(qMax<qsizetype>(1, piece.size() / 2), "\t\xC8\xEA\xB0\x80\x7F");
    const QByteArray files[] = {pieces.join(","), pieces.join("\r\n") + "\r\n", pieces.join("\n"),
                                pieces.join("\r"), noisy.join(",")};
    for (const QByteArray& file : files) {
      WriteFile(file);
      EXPECT_EQ(Item(0), "K") << file.toStdString();
      EXPECT_EQ(Item(1), values.server) << file.toStdString();
      EXPECT_EQ(Item(2), values.user) << file.toStdString();
      EXPECT_EQ(Item(3), values.password) << file.toStdString();
      EXPECT_EQ(Item(4), values.database) << file.toStdString();
    }
  }
}

TEST_F(ConfigDirFixture, MissingOrUnreadableFileFailsNamingTheFile) {
  const QString path = tmp_.path() + "/KXCONF_VUVU.DAT";
  // With no file, item 5 fails as well: the missing file is reported before the item number is
  // looked at. The error names the full path.
  for (int item : {1, 0, 5}) {
    const Result<QString> read = ReadConfigItem(item);
    ASSERT_FALSE(read.ok()) << "no error for item " << item;
    EXPECT_TRUE(read.error().contains(path)) << read.error().toStdString();
  }
  EXPECT_FALSE(ReadConfigItems().ok());
  // A folder named like the file cannot be read as a file, so the read fails too.
  ASSERT_TRUE(QDir(tmp_.path()).mkdir("KXCONF_VUVU.DAT"));
  EXPECT_FALSE(ReadConfigItem(1).ok());
}

// A value is accepted only if it has at most 30 printable ASCII characters with no blank at either
// end, matching the 30-character slots and the reader's trimming. Inner blanks, quotes and commas
// are fine; 31 characters, a tab or non-ASCII are refused.
TEST(ConfigValueProblem, RefusesWhatCannotComeBackUnchanged) {
  const struct {
    QString value;
    bool ok;
  } cases[] = {{"", true},           {QString(30, 'a'), true},
               {"a b\"c,d", true},   {QString(31, 'a'), false},
               {"tab\there", false}, {QString::fromUtf8("서버"), false},
               {" lead", false},     {"trail ", false}};
  for (const auto& c : cases)
    EXPECT_EQ(ConfigValueProblem("server", c.value).isEmpty(), c.ok) << c.value.toStdString();
  // The message names the value's label, never the value.
  EXPECT_FALSE(ConfigValueProblem("password", " secret").contains("secret"));
}

// kxconf, run as the operator runs it.
class KxconfTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    // Runs the built kxconf from KT_BUILD_DIR. dir_ does not exist yet, so a successful write
    // shows that the tool creates the folder.
    tool_ = qEnvironmentVariable("KT_BUILD_DIR") + "/kxconf";
    ASSERT_TRUE(QFileInfo(tool_).isExecutable()) << tool_.toStdString();
    dir_ = tmp_.path() + "/new/conf";
  }
  int Run(const QStringList& args, const QByteArray& input = {}, QString* out = nullptr,
          QString* err = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KT_CONFIG_DIR", dir_);
    p.setProcessEnvironment(env);
    p.start(tool_, args);
    // Input goes to standard input, which is then closed, so a tool reading the password line
    // meets end of input instead of waiting. The exit code is returned.
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }
  QTemporaryDir tmp_;
  QString tool_, dir_;
};

TEST_F(KxconfTool, WriteThenShowAndRead) {
  // The password comes on standard input, not on the command line, and the written file's mode is
  // 0600.
  EXPECT_EQ(Run({"write", "--server", "10.1.2.3", "--user", "knit user", "--database", "MES_DB"},
                "s3,cr\"et pw\r\n"),
            0);
  const QString file = dir_ + "/KXCONF_VUVU.DAT";
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The library reads the tool's file once the variable points at the tool's folder.
  qputenv("KT_CONFIG_DIR", dir_.toLocal8Bit());
  EXPECT_EQ(Item(1), "10.1.2.3");
  EXPECT_EQ(Item(2), "knit user");
  EXPECT_EQ(Item(3), "s3,cr\"et pw");
  EXPECT_EQ(Item(4), "MES_DB");
  qunsetenv("KT_CONFIG_DIR");
  QString out, err;
  EXPECT_EQ(Run({"show"}, {}, &out, &err), 0);
  // show prints server, user and database, and the password appears on neither stream.
  EXPECT_EQ(out, "server: 10.1.2.3\nuser: knit user\ndatabase: MES_DB\n");
  EXPECT_FALSE((out + err).contains("s3,cr"));
  // --dir wins over the environment.
  EXPECT_EQ(Run({"show", "--dir", tmp_.path()}), 1);
  EXPECT_EQ(Run({"write", "--server", "s", "--user", "u", "--database", "d", "--dir", tmp_.path()},
                "p\n"),
            0);
  EXPECT_EQ(Run({"show", "--dir", tmp_.path() + "/"}, {}, &out), 0);
  EXPECT_EQ(out, "server: s\nuser: u\ndatabase: d\n");

  // The package's folder is set-group-ID for the terminal's group: the record is readable by it.
  const QString shared = tmp_.filePath("shared");
  ASSERT_TRUE(QDir().mkpath(shared));
  // With folder mode 02750 the record is written 0640, so the folder's group can read it.
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02750), 0);
  EXPECT_EQ(
      Run({"write", "--server", "s", "--user", "u", "--database", "d", "--dir", shared}, "p\n"), 0);
  ASSERT_EQ(::stat(QFile::encodeName(shared + "/KXCONF_VUVU.DAT").constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Each bad command line or value exits 2 with a message on standard error that never echoes the
// password. The cases cover missing, valueless, empty, unknown and repeated options, too long or
// non-ASCII values, bad passwords and an unknown show option.
TEST_F(KxconfTool, BadArgumentsOrValuesAreRefusedWithoutWriting) {
  const QStringList ok = {"write", "--server", "s", "--user", "u", "--database", "d"};
  const struct {
    QStringList args;
    QByteArray password;
  } cases[] = {
      {{}, "p\n"},
      {{"frobnicate"}, "p\n"},
      {{"write", "--server", "s", "--user", "u"}, "p\n"},
      {{"write", "--server", "s", "--user", "u", "--database"}, "p\n"},
      {{"write", "--server", "", "--user", "u", "--database", "d"}, "p\n"},
      {ok + QStringList{"--port", "1"}, "p\n"},
      {ok + QStringList{"--server", "t"}, "p\n"},
      {{"write", "--server", QString(31, 's'), "--user", "u", "--database", "d"}, "p\n"},
      {{"write", "--server", "s", "--user", QString::fromUtf8("작업자"), "--database", "d"}, "p\n"},
      {ok, QByteArray(31, 'p') + "\n"},
      {ok, "tab\tpw\n"},
      {ok, " lead\n"},
      {{"show", "--verbose"}, {}},
  };
  for (const auto& c : cases) {
    QString err;
    EXPECT_EQ(Run(c.args, c.password, nullptr, &err), 2) << c.args.join(' ').toStdString();
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(err.contains("lead") || err.contains("tab\t")) << "password shown";
  }
  // No case wrote the file, so show then exits 1.
  EXPECT_FALSE(QFile::exists(dir_ + "/KXCONF_VUVU.DAT"));
  EXPECT_EQ(Run({"show"}), 1);
}

}  // namespace
