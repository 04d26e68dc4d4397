#pragma once
// The lock file QSerialPort takes for a serial port (/run/lock/LCK..ttyUSB0), and what to say
// when it stands in the way. QSerialPort answers only "Permission error while locking the
// device" when another program holds the port or when a dead program's lock file cannot be
// removed by this user (a `--check` run as root and interrupted leaves one owned by root in the
// sticky lock folder); neither names the file nor the way out.

#include <sys/types.h>
#include <QString>

namespace kt {

// The device a port name stands for. QSerialPort's lock file is named after the name it is given:
// a symlink (a USB adapter's by-id name, /dev/knit-scale, the simulator's link) and the device
// itself would take two different locks on one port, so the port is always opened by its device.
QString SerialDeviceOf(const QString& portName);

// The lock file for `device` as QSerialPort names and places it: "LCK.." and the device's name
// under /dev with '/' as '_', in the first of the usual lock folders this user can write.
QString SerialLockFilePath(const QString& device);

// What a lock file says about its holder.
struct SerialLockHolder {
  qint64 pid = 0;        // the first line; 0 when unreadable
  QString program;       // the second line (QLockFile writes the program's name there)
  QString owner;         // the file's owner, by name when known
  bool running = false;  // a process with that id exists
};

// The sentence that follows QSerialPort's error: which lock file, who holds it and what to do.
QString SerialLockAdvice(const QString& lockPath, const SerialLockHolder& holder);

// The advice for the lock file of `device`, read from the file; empty when there is none (the
// failure had another cause).
QString SerialLockAdviceFor(const QString& device);

// While it lives, an interruption of the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) first removes
// `lockPath` when the lock file names this process (so it may be set up before the port is
// opened: a lock another program holds is never touched), and then ends the program as the signal
// would. For short runs such as --check; the terminal itself holds its port for its whole life.
class SerialLockReleaseOnSignal {
 public:
  explicit SerialLockReleaseOnSignal(const QString& lockPath);
  ~SerialLockReleaseOnSignal();
  SerialLockReleaseOnSignal(const SerialLockReleaseOnSignal&) = delete;
  SerialLockReleaseOnSignal& operator=(const SerialLockReleaseOnSignal&) = delete;
};

}  // namespace kt
