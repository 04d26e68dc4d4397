// `make demo` on a machine without a display, as plant IT runs it: the VNC server is reachable
// from this machine only, a taken port is said so before anything starts, and each demo starts
// with an empty labels folder. The script runs for real (database, scale, VNC server, terminal).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "config/LocalAddress.h"
#include "support/EventWait.h"

namespace {

using kt::test::WaitFor;

QProcess* DemoScript(const QString& demoDir, quint16 port, QObject* parent) {
  auto* p = new QProcess(parent);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QLatin1String(name));
  env.insert(QStringLiteral("KT_DEMO_DIR"), demoDir);
  env.insert(QStringLiteral("VNC_PORT"), QString::number(port));
  p->setProcessEnvironment(env);
  p->start(qEnvironmentVariable("KT_SOURCE_DIR") + QStringLiteral("/scripts/demo.sh"),
           {qEnvironmentVariable("KT_BUILD_DIR")});
  return p;
}

// Whether something accepts a connection on address:port (and, when asked, greets as VNC does).
bool Accepts(const QHostAddress& address, quint16 port, QByteArray* greeting = nullptr) {
  QTcpSocket s;
  s.connectToHost(address, port);
  if (!s.waitForConnected(2000)) return false;
  if (greeting && s.waitForReadyRead(3000)) *greeting = s.readAll();
  return true;
}

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::Any);
  return probe.serverPort();
}

TEST(DemoScript, TakenPortIsSaidBeforeAnythingStarts) {
  kt::test::EnsureCoreApplication();
  QTemporaryDir dir;
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
  QObject owner;
  QProcess* p = DemoScript(dir.path(), holder.serverPort(), &owner);
  ASSERT_TRUE(p->waitForFinished(30000));
  const QString said = QString::fromUtf8(p->readAllStandardError());
  EXPECT_EQ(p->exitCode(), 1) << said.toStdString();
  EXPECT_TRUE(
      said.contains(QStringLiteral("port %1 on 127.0.0.1 is taken").arg(holder.serverPort())))
      << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("Open a VNC viewer"))) << said.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plant.db"))));
}

TEST(DemoScript, VncForThisMachineOnlyAndNoOldLabels) {
  kt::test::EnsureCoreApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("labels")));
  {
    QFile old(dir.filePath(QStringLiteral("labels/환편01-24030101.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  }
  const quint16 port = FreePort();
  QObject owner;
  QProcess* p = DemoScript(dir.path(), port, &owner);
  QString said;
  ASSERT_TRUE(WaitFor(
      [&] {
        said += QString::fromUtf8(p->readAllStandardError());
        return said.contains(QStringLiteral("Open a VNC viewer")) ||
               p->state() == QProcess::NotRunning;
      },
      60000))
      << said.toStdString();
  ASSERT_EQ(p->state(), QProcess::Running) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("127.0.0.1:%1, for this machine only").arg(port)))
      << said.toStdString();

  EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("labels"))).isEmpty());
  QByteArray greeting;
  EXPECT_TRUE(Accepts(QHostAddress::LocalHost, port, &greeting));
  EXPECT_TRUE(greeting.startsWith("RFB ")) << greeting.constData();
  const QString lan = kt::MachineLocalIpv4();
  if (!lan.isEmpty()) {
    EXPECT_FALSE(Accepts(QHostAddress(lan), port)) << lan.toStdString();
  }
  // The terminal itself came up on the VNC server's display.
  EXPECT_TRUE(WaitFor(
      [&] { return QFile::exists(dir.filePath(QStringLiteral("knit-terminal.lock"))); }, 30000))
      << QString::fromUtf8(p->readAllStandardError()).toStdString();
  EXPECT_EQ(p->state(), QProcess::Running);

  // Ending the demo ends all it started.
  p->terminate();
  ASSERT_TRUE(p->waitForFinished(20000));
  EXPECT_TRUE(WaitFor([&] { return !Accepts(QHostAddress::LocalHost, port); }, 10000));
}

}  // namespace
