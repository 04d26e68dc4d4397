#include "scale/ScaleLink.h"

#include <QMetaObject>

#include "base/OperationsLog.h"
#include "scale/SerialLock.h"

namespace kt {

ScaleLink::ScaleLink(QString portName, QObject* parent)
    : QObject(parent), portName_(std::move(portName)) {
  connect(&port_, &QSerialPort::readyRead, this, &ScaleLink::HandleReceived);
  connect(&port_, &QSerialPort::errorOccurred, this, &ScaleLink::HandleError);
  retry_.setInterval(kScaleRetryMs);
  connect(&retry_, &QTimer::timeout, this, &ScaleLink::Retry);
}

ScaleLink::~ScaleLink() { ClosePort(); }

void ScaleLink::ClosePort() {
  if (!portIsOpen_) return;
  port_.close();
  portIsOpen_ = false;
}

bool ScaleLink::Rs232Conn() {
  ClosePort();
  latestStability_ = ReadingStability::Unknown;
  if (!OpenPort()) {
    latestReading_.clear();
    ShowStatus(kScaleLostKor, kScaleLostEng);
    retry_.start();
    return false;
  }
  retry_.stop();
  ShowStatus(kScaleConnectedKor, kScaleConnectedEng);
  return true;
}

bool ScaleLink::OpenPort() {
  // The settings in the order the terminal has always applied them: one byte per read (see
  // HandleReceived), the receive buffer, a notification per received byte (readyRead), the port,
  // the line settings, binary input (no Text mode); nothing is ever written to the scale.
  port_.setReadBufferSize(kScaleReceiveBuffer);
  port_.setPortName(SerialDeviceOf(portName_));
  const bool settled =
      port_.setBaudRate(kScaleBaudRate) && port_.setParity(QSerialPort::NoParity) &&
      port_.setDataBits(QSerialPort::Data8) && port_.setStopBits(QSerialPort::OneStop);
  if (!settled || !port_.open(QIODevice::ReadOnly)) {
    openError_ = settled ? port_.errorString() : QStringLiteral("line settings refused");
    // Another program's lock, or a dead one's this user may not remove: say which and what to do.
    if (port_.error() == QSerialPort::PermissionError) {
      if (const QString advice = SerialLockAdviceFor(SerialDeviceOf(portName_)); !advice.isEmpty())
        openError_ += QStringLiteral("; ") + advice;
    }
    if (logged_ != Logged::Failed) LogScaleOpenFailed(portName_, openError_);
    logged_ = Logged::Failed;
    port_.close();
    return false;
  }
  portIsOpen_ = true;
  lineWatch_.Clear();
  // Every activation and every retry reopens the port: the log tells changes, not each reopening.
  if (logged_ != Logged::Connected) LogScaleConnected(portName_);
  logged_ = Logged::Connected;
  return true;
}

void ScaleLink::Retry() {
  if (portIsOpen_) {
    retry_.stop();
    return;
  }
  // The status already says "NOT CONNECTED"; only a success changes what the operator sees.
  if (!OpenPort()) return;
  retry_.stop();
  ShowStatus(kScaleConnectedKor, kScaleConnectedEng);
}

void ScaleLink::HandleReceived() {
  eventQueued_ = false;
  if (!portIsOpen_) return;
  const bool hold = holdReadings_ && holdReadings_();
  char byte = 0;
  // getChar on an empty buffer is what lets QSerialPort resume reading the device after its
  // 1024-byte buffer filled up, so the loop runs until getChar itself says there is nothing left.
  while (port_.getChar(&byte)) {
    // What QSerialPort has taken from the device and not yet handed out is the receive buffer.
    const auto waiting = static_cast<std::size_t>(port_.bytesAvailable());
    const bool lineEnded = lineWatch_.Feed(static_cast<unsigned char>(byte)).has_value();
    std::optional<std::string> reading =
        reader_.Feed(static_cast<unsigned char>(byte), waiting, hold);
    if (reading) latestStability_ = reader_.LastStability();
    // Every line proves the scale alive, but the mark handed on is the one of the reading on
    // LBLWEIGHT: in a burst the last line's mark would describe a weight nobody sees.
    if (lineEnded && onLine_) onLine_(latestStability_);
    if (!reading) continue;
    latestReading_ = QString::fromLatin1(reading->data(), qsizetype(reading->size()));
    if (onWeight_) onWeight_(latestReading_);
    // One reading per event. readyRead only announces newly arrived bytes, so the bytes still
    // waiting get an event of their own instead of sitting until the scale sends more.
    if (portIsOpen_ && port_.bytesAvailable() > 0 && !eventQueued_) {
      eventQueued_ = true;
      QMetaObject::invokeMethod(this, &ScaleLink::HandleReceived, Qt::QueuedConnection);
    }
    return;
  }
}

void ScaleLink::HandleError(QSerialPort::SerialPortError error) {
  // Open failures are reported by Rs232Conn itself. A read or resource error on an open port is a
  // scale unplugged or gone: close it (Qt would otherwise repeat the error for ever) and try it
  // again every few seconds until it is back.
  if (!portIsOpen_) return;
  if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
    LogScaleLost(portName_, port_.errorString());
    logged_ = Logged::Failed;
    Lose();
  }
}

void ScaleLink::Lose() {
  ClosePort();
  // The weight on screen was the last reading of a scale that is gone: left there, SAVE would
  // book it for the next roll. A saved roll's weight (readings held) is not a reading and stays.
  latestStability_ = ReadingStability::Unknown;
  latestReading_.clear();
  if (onWeight_ && !(holdReadings_ && holdReadings_())) onWeight_(kNoReading);
  ShowStatus(kScaleLostKor, kScaleLostEng);
  retry_.start();
}

void ScaleLink::ShowStatus(const QString& korean, const QString& english) {
  if (onStatus_) onStatus_(korean, english);
}

}  // namespace kt
