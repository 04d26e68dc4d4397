// Site settings (terminal.ini), the per-machine REG_ values (KXCONF_VUVU.ini) and the
// machine's own address.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryDir>

#include "config/IniCheck.h"
#include "config/IniText.h"
#include "config/LocalAddress.h"
#include "config/RegistrySettings.h"
#include "config/SiteSettings.h"

namespace {

using namespace kt;

// Gives each test its own empty temporary folder and points KT_CONFIG_DIR at it, so SiteSettings
// and the registry readers see only the files the test writes there.
class ConfigFolder : public ::testing::Test {
 protected:
  // The variable must be set before any Load or Read. If the temporary folder could not be made,
  // the test stops here rather than reading whatever folder the environment names.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    qputenv("KT_CONFIG_DIR", tmp_.path().toLocal8Bit());
  }
  // Unsets the variable so that a later test does not read a folder that QTemporaryDir has already
  // removed.
  void TearDown() override { qunsetenv("KT_CONFIG_DIR"); }
  // Replaces the file's whole content. For a name with a slash, such as
  // "terminal.ini.d/20-line7.ini", it first creates the sub-folder. The file is closed when f
  // leaves scope, so it is complete before the caller loads.
  void Write(const QString& name, const QByteArray& text) {
    if (name.contains('/')) QDir(tmp_.path()).mkpath(QFileInfo(tmp_.path() + "/" + name).path());
    QFile f(tmp_.path() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // Deleted with its contents when the fixture ends, so files never carry over between tests;
  // within one test, each Write overwrites.
  QTemporaryDir tmp_;
};

TEST_F(ConfigFolder, SiteSettingsDefaultsWithoutFileOrKeys) {
  // Three inputs must give the same defaults: no file at all, sections holding only a comment, and
  // keys that are present with empty or blank values, which count as unset.
  for (const QByteArray& file :
       {QByteArray(), QByteArray("[scale]\n[terminal]\n; nothing set\n"),
        QByteArray("[scale]\nport=\n[terminal]\nexit_code =  \nclose_ip_min=\n")}) {
    // The null case must come first: once terminal.ini is written it stays, so only the first pass
    // runs without a file.
    if (!file.isNull()) Write("terminal.ini", file);
    const SiteSettings s = SiteSettings::Load();
    EXPECT_EQ(s.scalePort, "/dev/ttyS1") << file.toStdString();
    EXPECT_EQ(s.printerName, "");
    EXPECT_EQ(s.printerPdfDir, "");
    EXPECT_EQ(s.exitCode, "4127") << file.toStdString();
    EXPECT_EQ(s.localIp, "");
    EXPECT_EQ(s.closeIpMin, "160") << file.toStdString();
    EXPECT_TRUE(s.requireStable);
    EXPECT_EQ(s.settleWaitMs, 3000);
    EXPECT_EQ(s.inquiryExportDir, "");
    EXPECT_EQ(s.inquiryPrinter, "");
    EXPECT_EQ(s.previewPagesMax, 2000);
  }
}

TEST_F(ConfigFolder, PreviewPagesMaxIsAWholeNumberOfPages) {
  // For each value: the pages expected and whether exactly one problem is reported. Blanks around
  // the number are trimmed and empty means the 2000 default with no problem; zero, a negative
  // number or exponent notation also keep 2000 but report one problem.
  const struct {
    const char* value;
    int pages;
    bool problem;
  } cases[] = {{"500", 500, false}, {" 1 ", 1, false},  {"", 2000, false},
               {"0", 2000, true},   {"-5", 2000, true}, {"1e3", 2000, true}};
  for (const auto& c : cases) {
    Write("terminal.ini", QByteArray("[inquiry]\npreview_pages_max=") + c.value + "\n");
    const SiteSettings s = SiteSettings::Load();
    EXPECT_EQ(s.previewPagesMax, c.pages) << c.value;
    EXPECT_EQ(s.problems.size(), c.problem ? 1 : 0) << c.value;
  }
}

TEST_F(ConfigFolder, RequireStableIsOffOnlyWhenSaidSo) {
  // Only the listed false words turn it off, in any letter case. Anything else, including a
  // misspelling like "ture", leaves it on.
  const std::pair<const char*, bool> cases[] = {
      {"", true},  {"0", false},   {"false", false}, {"No", false}, {"OFF", false},
      {"1", true}, {"true", true}, {"yes", true},    {"On", true},  {"ture", true}};
  for (const auto& [value, on] : cases) {
    Write("terminal.ini", QByteArray("[scale]\nrequire_stable=") + value + "\n");
    EXPECT_EQ(SiteSettings::Load().requireStable, on) << value;
  }
}

TEST_F(ConfigFolder, SettleWaitIsSecondsUpToThirty) {
  // Seconds may be fractional and are kept as milliseconds: "1.5" gives 1.5 × 1000 = 1500, and "
  // 30 " gives 30000 at the top of the range. Above 30, negative, with a unit or nan keeps 3000
  // and reports one problem.
  const struct {
    const char* value;
    int ms;
    bool problem;
  } cases[] = {{"0", 0, false},    {"1.5", 1500, false}, {" 30 ", 30000, false},
               {"", 3000, false},  {"31", 3000, true},   {"-1", 3000, true},
               {"3s", 3000, true}, {"nan", 3000, true}};
  for (const auto& c : cases) {
    Write("terminal.ini", QByteArray("[scale]\nsettle_wait_s=") + c.value + "\n");
    const SiteSettings s = SiteSettings::Load();
    EXPECT_EQ(s.settleWaitMs, c.ms) << c.value;
    EXPECT_EQ(s.problems.size(), c.problem ? 1 : 0) << c.value;
  }
}

TEST_F(ConfigFolder, SiteSettingsOverrides) {
  // Section and key names match in any letter case ("[Scale]", "Port"), and CRLF and LF line ends
  // mix. A quoted value keeps its comma and trailing space. exit_code in [other] is ignored in
  // favour of [terminal], and "0042" stays text with its zeros.
  Write("terminal.ini",
        "# site of line 7\r\n"
        "[Scale]\r\n"
        "Port = /dev/ttyUSB0\r\n"
        "[printer]\n"
        "name=Zebra, line 7\n"
        "pdf_dir = \"/var/lib/kt/labels, today \"\n"
        "[other]\n"
        "exit_code=1\n"
        "[terminal]\n"
        "exit_code=0042\n"
        "local_ip=192.168.10.113\n"
        "close_ip_min=150\n"
        "[inquiry]\n"
        "export_dir=/srv/office/통보일지\n"
        "printer=Office A4\n");
  const SiteSettings s = SiteSettings::Load();
  EXPECT_EQ(s.scalePort, "/dev/ttyUSB0");
  EXPECT_EQ(s.printerName, "Zebra, line 7");
  EXPECT_EQ(s.printerPdfDir, "/var/lib/kt/labels, today ");
  EXPECT_EQ(s.exitCode, "0042");
  EXPECT_EQ(s.localIp, "192.168.10.113");
  EXPECT_EQ(s.closeIpMin, "150");
  EXPECT_EQ(s.inquiryExportDir, "/srv/office/통보일지");
  EXPECT_EQ(s.inquiryPrinter, "Office A4");
  // With local_ip set, EffectiveLocalIp returns it rather than the machine's own address.
  EXPECT_EQ(s.EffectiveLocalIp(), "192.168.10.113");
}

// The site's own file is never overwritten by the package; a fleet tool drops files beside it.
// Later names win, key by key; what no file sets keeps the built-in default.
TEST_F(ConfigFolder, DropInsOverrideTheSiteFileInNameOrder) {
  Write("terminal.ini", "[scale]\nport=/dev/ttyUSB0\n[terminal]\nexit_code=1111\n");
  // Written before 10-fleet.ini but applied after it, because order comes from the names, not the
  // writes; so exit_code ends as 2222.
  Write("terminal.ini.d/20-line7.ini", "[terminal]\nexit_code=2222\nlocal_ip=10.0.0.7\n");
  Write("terminal.ini.d/10-fleet.ini", "[terminal]\nexit_code=3333\nclose_ip_min=150\n");
  Write("terminal.ini.d/30-empty.ini", "[terminal]\nexit_code=\n");  // keeps what came before
  // Leftovers of editors and dpkg are not drop-ins.
  Write("terminal.ini.d/20-line7.ini~", "[terminal]\nexit_code=9999\n");
  Write("terminal.ini.d/20-line7.ini.dpkg-old", "[terminal]\nexit_code=9998\n");
  // Read returns a Result that can fail as a whole, and it records the files it took values from.
  const Result<SiteSettings> read = SiteSettings::Read();
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  EXPECT_EQ(read->scalePort, "/dev/ttyUSB0");
  EXPECT_EQ(read->exitCode, "2222");
  EXPECT_EQ(read->localIp, "10.0.0.7");
  EXPECT_EQ(read->closeIpMin, "150");
  // Set in no file, so the built-in 30 stays.
  EXPECT_EQ(read->kioskRetrySeconds, 30);
  // The editor backup and the dpkg leftover are absent, while the empty drop-in is listed even
  // though it changed nothing.
  EXPECT_EQ(read->files, (QStringList{tmp_.path() + "/terminal.ini",
                                      tmp_.path() + "/terminal.ini.d/10-fleet.ini",
                                      tmp_.path() + "/terminal.ini.d/20-line7.ini",
                                      tmp_.path() + "/terminal.ini.d/30-empty.ini"}));
  EXPECT_TRUE(read->problems.isEmpty()) << read->problems.join('\n').toStdString();

  // A drop-in that is no file is refused as the site file would be.
  QDir(tmp_.path()).mkpath("terminal.ini.d/40-folder.ini");
  // A folder named like a drop-in makes the whole Read fail, and the error names that entry.
  const Result<SiteSettings> refused = SiteSettings::Read();
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().contains("40-folder.ini")) << refused.error().toStdString();
}

TEST_F(ConfigFolder, SecondsAreWholeNumbersInTheirRange) {
  // kiosk_retry_s takes whole seconds from 1 to 86400 (default 30), and query_timeout_s from 1 to
  // 300 (default 15). A bad value keeps the default and adds one problem. Setting one key leaves
  // the other at its default.
  const struct {
    const char* line;
    int kioskRetry;
    int queryTimeout;
    bool problem;  // a value that is not used is said, not ignored
  } cases[] = {{"[terminal]\nkiosk_retry_s=", 30, 15, false},
               {"[terminal]\nkiosk_retry_s=5", 5, 15, false},
               {"[terminal]\nkiosk_retry_s= 90 ", 90, 15, false},
               {"[terminal]\nkiosk_retry_s=86400", 86400, 15, false},
               {"[terminal]\nkiosk_retry_s=0", 30, 15, true},
               {"[terminal]\nkiosk_retry_s=-5", 30, 15, true},
               {"[terminal]\nkiosk_retry_s=86401", 30, 15, true},
               {"[terminal]\nkiosk_retry_s=ten", 30, 15, true},
               {"[terminal]\nkiosk_retry_s=2.5", 30, 15, true},
               {"[database]\nquery_timeout_s=", 30, 15, false},
               {"[database]\nquery_timeout_s=1", 30, 1, false},
               {"[database]\nquery_timeout_s=300", 30, 300, false},
               {"[database]\nquery_timeout_s=0", 30, 15, true},
               {"[database]\nquery_timeout_s=301", 30, 15, true},
               {"[database]\nquery_timeout_s=15s", 30, 15, true}};
  for (const auto& c : cases) {
    Write("terminal.ini", QByteArray(c.line) + "\n");
    const SiteSettings s = SiteSettings::Load();
    EXPECT_EQ(s.kioskRetrySeconds, c.kioskRetry) << c.line;
    EXPECT_EQ(s.queryTimeoutSeconds, c.queryTimeout) << c.line;
    EXPECT_EQ(s.problems.size(), c.problem ? 1 : 0) << c.line;
  }
}

TEST_F(ConfigFolder, JournalIsOnOrOffAndNothingElse) {
  // on, Yes and 1 turn the journal on; off, empty and false leave it off. Anything else is off
  // with one problem. "on ; keep rolls" shows that a ';' after a value is part of the value, not a
  // comment.
  const struct {
    const char* value;
    bool on;
    bool problem;
  } cases[] = {{"on", true, false},      {"Yes", true, false},
               {"1", true, false},       {"off", false, false},
               {"", false, false},       {"false", false, false},
               {"enabled", false, true}, {"on ; keep rolls", false, true}};
  for (const auto& c : cases) {
    Write("terminal.ini", QByteArray("[offline]\njournal=") + c.value + "\n");
    const SiteSettings s = SiteSettings::Load();
    EXPECT_EQ(s.offlineJournal, c.on) << c.value;
    // ASSERT, so problems[0] below is only read when exactly one problem exists.
    ASSERT_EQ(s.problems.size(), c.problem ? 1 : 0) << c.value;
    if (c.problem) {
      EXPECT_TRUE(s.problems[0].endsWith(
          QString("journal \"%1\" is neither on nor off; off is used").arg(c.value)))
          << s.problems[0].toStdString();
    }
  }
}

TEST_F(ConfigFolder, ScaleSilenceWindowScaleAndMetricsFile) {
  // windowScale 0 means automatic, and "AUTO" in any letter case gives 0 without a problem. A
  // decimal comma, 9 and 0.8 are rejected, while 1.25 is taken. The empty case writes an empty
  // terminal.ini.
  const struct {
    const char* ini;
    int silentSeconds;
    double windowScale;  // 0: auto
    const char* metrics;
    bool problem;
  } cases[] = {
      {"", 60, 0, "", false},
      {"[scale]\nsilent_warn_s=45\n[terminal]\nscale=1.25\n[metrics]\ntextfile=/var/lib/p/kt.prom\n",
       45, 1.25, "/var/lib/p/kt.prom", false},
      {"[terminal]\nscale=AUTO\n", 60, 0, "", false},
      {"[terminal]\nscale=1,25\n", 60, 0, "", true},
      {"[terminal]\nscale=9\n", 60, 0, "", true},
      {"[terminal]\nscale=0.8\n", 60, 0, "", true},
      {"[scale]\nsilent_warn_s=0\n", 60, 0, "", true},
      {"[scale]\nsilent_warn_s=a minute\n", 60, 0, "", true},
  };
  for (const auto& c : cases) {
    Write("terminal.ini", c.ini);
    const SiteSettings s = SiteSettings::Load();
    EXPECT_EQ(s.scaleSilentWarnSeconds, c.silentSeconds) << c.ini;
    EXPECT_EQ(s.windowScale, c.windowScale) << c.ini;
    EXPECT_EQ(s.metricsTextfile, QString(c.metrics)) << c.ini;
    EXPECT_EQ(s.problems.size(), c.problem ? 1 : 0) << c.ini;
  }
}

// A file that is not an ini file would otherwise give the defaults without a word.
TEST(IniCheck, NamesWhatIsNotAnIniLine) {
  // IniProblems works on raw bytes and returns one message per bad line, with a 1-based line
  // number and the line in quotes. Comments with ';' or '#', blank lines, CRLF, indented section
  // lines and empty values raise nothing. Text that is not UTF-8 gives a single message instead of
  // line messages.
  const struct {
    QByteArray text;
    QStringList problems;
  } cases[] = {
      {"; comment\n# comment\n\n[scale]\nport = /dev/ttyUSB0\r\n  [terminal]  \nexit_code=\n", {}},
      {"[scale]\nport: /dev/ttyUSB0\n", {"line 2: \"port: /dev/ttyUSB0\" is not a key=value line"}},
      {"[scale\n=orphan\n[]\n",
       {"line 1: \"[scale\" is not a [section] line", "line 2: \"=orphan\" is not a key=value line",
        "line 3: \"[]\" is not a [section] line"}},
      {QByteArray("\x7f"
                  "ELF\x02\x01\x01\0\0\0",
                  10),
       {"not a text file in UTF-8"}},
      {"[scale]\nport=/dev/tty\xff\n", {"not a text file in UTF-8"}},
  };
  for (const auto& c : cases) EXPECT_EQ(IniProblems(c.text), c.problems) << c.text.toStdString();
}

// A key given twice in one file is named with the line that decides it (the first, as always);
// the same key in a drop-in is an override, not a second giving.
TEST_F(ConfigFolder, AKeyGivenTwiceIsNamedAndTheFirstKept) {
  // In each case the first giving is the one used, even an empty one, as the pdf_dir case shows.
  // The report counts every giving ("3 times"), with keys matched in any letter case and with
  // leading blanks.
  const struct {
    const char* name;
    QByteArray ini;
    QByteArray dropIn;  // terminal.ini.d/50-fleet.ini, when given
    bool journal;
    QString pdfDir;
    QString port;
    QStringList problems;  // after the file's path and ": "
  } cases[] = {
      {"journal in two [offline] sections",
       "[offline]\njournal=off\n[scale]\nport=/dev/ttyUSB0\n[offline]\njournal=on\n",
       {},
       false,
       "",
       "/dev/ttyUSB0",
       {"[offline] journal given twice, line 2 used"}},
      {"port three times, the case of the key aside",
       "[scale]\nport=/dev/ttyS0\nPORT=/dev/ttyS2\n[Scale]\n port = /dev/ttyS3\n",
       {},
       false,
       "",
       "/dev/ttyS0",
       {"[scale] port given 3 times, line 2 used"}},
      {"pdf_dir twice, an empty one first",
       "[printer]\npdf_dir=\npdf_dir=/srv/labels\n",
       {},
       false,
       "",
       "/dev/ttyS1",
       {"[printer] pdf_dir given twice, line 2 used"}},
      {"one key in two sections is two keys",
       "[terminal]\nscale=1\n[scale]\nport=/dev/ttyS0\n",
       {},
       false,
       "",
       "/dev/ttyS0",
       {}},
      {"a drop-in overrides without a word",
       "[offline]\njournal=off\n",
       "[offline]\njournal=on\n",
       true,
       "",
       "/dev/ttyS1",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's drop-in, so only this case's files are read.
    QDir(tmp_.path() + "/terminal.ini.d").removeRecursively();
    Write("terminal.ini", c.ini);
    if (!c.dropIn.isEmpty()) Write("terminal.ini.d/50-fleet.ini", c.dropIn);
    const Result<SiteSettings> read = SiteSettings::Read();
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->offlineJournal, c.journal);
    EXPECT_EQ(read->printerPdfDir, c.pdfDir);
    EXPECT_EQ(read->scalePort, c.port);
    QStringList expected;
    // Each problem is prefixed with the full path of the file it was found in.
    for (const QString& p : c.problems) expected << tmp_.path() + "/terminal.ini: " + p;
    EXPECT_EQ(read->problems, expected);
  }
}

// A terminal.ini (or drop-in) left as a link to nothing runs on the defaults, but never silently.
TEST_F(ConfigFolder, ALinkToNothingIsAProblem) {
  // Both links point into a "moved" folder that is never created, so each link exists but its
  // target does not.
  const QString ini = tmp_.path() + "/terminal.ini";
  const QString dropIn = tmp_.path() + "/terminal.ini.d/10-site.ini";
  ASSERT_TRUE(QDir(tmp_.path()).mkpath("terminal.ini.d"));
  ASSERT_TRUE(QFile::link(tmp_.path() + "/moved/terminal.ini", ini));
  ASSERT_TRUE(QFile::link(tmp_.path() + "/moved/site.ini", dropIn));
  // Read still succeeds on the defaults. It reports one problem per dangling link, the site file's
  // first.
  const Result<SiteSettings> read = SiteSettings::Read();
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->scalePort, "/dev/ttyS1");
  EXPECT_EQ(read->problems,
            (QStringList{ini + ": a symbolic link to " + tmp_.path() +
                             "/moved/terminal.ini, which does not exist; nothing is read from it",
                         dropIn + ": a symbolic link to " + tmp_.path() +
                             "/moved/site.ini, which does not exist; nothing is read from it"}));
}

TEST_F(ConfigFolder, UnreadableIniFileIsAProblemNotSilence) {
  // JSON rather than ini: the first line is not a valid line, so nothing is read and port keeps
  // its default.
  Write("terminal.ini", "{\"scale\": {\"port\": \"/dev/ttyUSB0\"}}\n");
  const Result<SiteSettings> read = SiteSettings::Read();
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->scalePort, "/dev/ttyS1");
  ASSERT_EQ(read->problems.size(), 1);
  EXPECT_TRUE(read->problems[0].startsWith(tmp_.path() + "/terminal.ini: line 1: "))
      << read->problems[0].toStdString();
}

TEST(LocalAddress, FirstNonLoopbackIpv4OrEmpty) {
  // Skips on a machine with no non-loopback IPv4. Otherwise the text must read back through
  // QHostAddress unchanged. A default SiteSettings with no local_ip must fall back to it.
  const QString ip = MachineLocalIpv4();
  if (ip.isEmpty()) GTEST_SKIP() << "no IPv4 interface besides loopback on this machine";
  QHostAddress address;
  ASSERT_TRUE(address.setAddress(ip)) << ip.toStdString();
  EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
  EXPECT_FALSE(address.isLoopback());
  EXPECT_EQ(address.toString(), ip);  // dotted decimal as the terminal compares it
  EXPECT_EQ(SiteSettings{}.EffectiveLocalIp(), ip);
}

TEST(RegistryValueName, MapsTheTwelveIndexes) {
  // Valid indexes run from 0 to 11; -1 and 12 on either side give an empty name.
  const struct {
    int index;
    const char* name;
  } cases[] = {{-1, ""},
               {0, "REG_USERID"},
               {1, "REG_USERNAME"},
               {5, "REG_HOMEPAGE"},
               {6, "REG_PRTSETDEVICEA"},
               {9, "REG_PRTSETDRIVERB"},
               {11, "REG_PRTSETPORTB"},
               {12, ""}};
  for (const auto& c : cases) EXPECT_EQ(RegistryValueName(c.index), c.name) << c.index;
}

TEST_F(ConfigFolder, RegistrySettingsCutAtNulOrTrim) {
  // Only the [KXCONF_VUVU] section counts. A value containing \0 is cut there and keeps its spaces
  // ("  kim "); other values are trimmed. A bare \0 gives empty, backslashes in a path stay, \"
  // becomes a quote, and a repeated key keeps the first value.
  Write("KXCONF_VUVU.ini",
        "[other]\n"
        "REG_USERNAME=wrong section\n"
        "[KXCONF_VUVU]\n"
        "REG_USERID=\"  kim \\0garbage\"\n"
        "REG_USERNAME=\"  Kim Minsu  \"\n"
        "REG_USERSET=  plain value  \n"
        "REG_APPLOC=C:\\Program Files\\KX\n"
        "REG_HTTPLOC=\\0\n"
        "REG_PRTSETDEVICEA=Zebra ZT410,winspool,Ne01:\n"
        "REG_PRTSETPORTA=\"a \\\"quoted\\\" b\"\n"
        "REG_PRTSETPORTA=second wins nothing\n");
  // Indexes 5 and 11 have no key in the file, so they read as empty, like the out-of-range
  // indexes.
  const struct {
    int index;
    QString value;
  } cases[] = {{0, "  kim "},
               {1, "Kim Minsu"},
               {2, "plain value"},
               {3, "C:\\Program Files\\KX"},
               {4, ""},
               {5, ""},
               {6, "Zebra ZT410,winspool,Ne01:"},
               {10, "a \"quoted\" b"},
               {11, ""},
               {-1, ""},
               {12, ""}};
  for (const auto& c : cases) EXPECT_EQ(ReadRegistrySetting(c.index), c.value) << c.index;
}

TEST_F(ConfigFolder, RegistrySettingsWithoutFileAreEmpty) {
  // With no KXCONF_VUVU.ini in the folder, every index, valid or not, reads as empty.
  for (int index = -1; index <= 12; ++index) EXPECT_EQ(ReadRegistrySetting(index), "") << index;
}

TEST(IniText, QuotesAndEscapes) {
  // Calls ReadIniValue on a path directly, so KT_CONFIG_DIR plays no part. value_or("?") tells a
  // missing key apart from an empty value.
  QTemporaryDir tmp;
  QFile f(tmp.path() + "/t.ini");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "[s]\n"
      "a = \"x\\\\\"\n"  // "x\\" -> x\ (the quote is not escaped)
      "b = \"open\n"     // no closing quote: taken as written
      "c = tab\\there\n"
      "noequals\n"
      "=orphan\n");
  f.close();
  const QString path = f.fileName();
  EXPECT_EQ(ReadIniValue(path, "s", "a").value_or("?"), "x\\");
  EXPECT_EQ(ReadIniValue(path, "s", "b").value_or("?"), "\"open");
  // Section and key lookup ignore letter case, and \t in an unquoted value becomes a tab
  // character.
  EXPECT_EQ(ReadIniValue(path, "S", "C").value_or("?"), "tab\there");
  EXPECT_FALSE(ReadIniValue(path, "s", "noequals").has_value());
  // The "=orphan" line has an empty key, and asking for the empty key still finds nothing.
  EXPECT_FALSE(ReadIniValue(path, "s", "").has_value());
  EXPECT_FALSE(ReadIniValue(path, "t", "a").has_value());
  EXPECT_FALSE(ReadIniValue(tmp.path() + "/none.ini", "s", "a").has_value());
}

}  // namespace
