#pragma once
// The weighing scale on the terminal's serial port: opened on every activation of the terminal
// window, read one byte at a time, readings handed to the window through callbacks so that this
// class stays free of widgets and can be driven without the window.

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>

#include "scale/ReadingStability.h"
#include "scale/StabilityIndicator.h"
#include "scale/WeightLineReader.h"

namespace kt {

// Fixed line settings of the scale. The status line always names COM2, the terminal's second
// serial port, whatever device path the site configures.
inline constexpr int kScalePortNumber = 2;
inline constexpr int kScaleBaudRate = 9600;
inline constexpr qint64 kScaleReceiveBuffer = 1024;
// While the port is not open the terminal tries it again this often, so a scale plugged in (or
// back in) is taken up without waiting for the next activation.
inline constexpr int kScaleRetryMs = 3000;
// LBLWEIGHT once the scale is gone: what was shown is no longer a reading.
inline const QString kNoReading = QStringLiteral("0.0");

inline const QString kScaleConnectedKor =
    QStringLiteral("COM") + QString::number(kScalePortNumber) + QStringLiteral(" 포트 전송률 ") +
    QString::number(kScaleBaudRate) + QStringLiteral("로 연결되었습니다.\r\n");
inline const QString kScaleConnectedEng = QStringLiteral("CONNECTED\r\n");
inline const QString kScaleLostKor = QStringLiteral("연결이 해제되었습니다.\r\n");
inline const QString kScaleLostEng = QStringLiteral("NOT CONNECTED\r\n");

class ScaleLink : public QObject {
  Q_OBJECT
 public:
  using StatusHandler = std::function<void(const QString& korean, const QString& english)>;
  using WeightHandler = std::function<void(const QString& weight)>;
  using HoldPredicate = std::function<bool()>;
  using LineHandler = std::function<void(ReadingStability)>;

  explicit ScaleLink(QString portName, QObject* parent = nullptr);
  ~ScaleLink() override;

  // LBLCONN / LBLCONN_ENG.
  void SetStatusHandler(StatusHandler handler) { onStatus_ = std::move(handler); }
  // LBLWEIGHT.
  void SetWeightHandler(WeightHandler handler) { onWeight_ = std::move(handler); }
  // True while SPUP is visible: readings are held back, the saved weight stays on screen.
  void SetHoldPredicate(HoldPredicate predicate) { holdReadings_ = std::move(predicate); }
  // Every line the scale ends, held back or not, with the stability of the reading now on
  // LBLWEIGHT (not of the line itself): the stability indicator beside LBLWEIGHT.
  void SetLineHandler(LineHandler handler) { onLine_ = std::move(handler); }

  // Closes and reopens the port; reports the outcome through the status handler. While the port
  // stays closed it is tried again every retry interval, silently until it opens.
  bool Rs232Conn();
  void ClosePort();
  bool PortIsOpen() const { return portIsOpen_; }
  // Whether the scale marked the reading now on LBLWEIGHT as stable; Unknown before the first
  // reading and after the scale was lost.
  ReadingStability LatestStability() const { return latestStability_; }
  // The text of the last reading handed to LBLWEIGHT; empty before the first reading and after
  // the scale was lost. Anything else on LBLWEIGHT (a listed roll's weight) is no reading.
  const QString& LatestReading() const { return latestReading_; }
  void SetRetryIntervalMs(int ms) { retry_.setInterval(ms); }
  const std::string& ScaleLine() const { return reader_.ScaleLine(); }
  // Why the last Rs232Conn could not open the port.
  const QString& OpenError() const { return openError_; }

 private:
  void HandleReceived();
  void HandleError(QSerialPort::SerialPortError error);
  void ShowStatus(const QString& korean, const QString& english);
  void Lose();
  bool OpenPort();
  void Retry();

  QString portName_;
  QSerialPort port_;
  WeightLineReader reader_;
  ScaleLineWatch lineWatch_;
  bool portIsOpen_ = false;
  bool eventQueued_ = false;
  ReadingStability latestStability_ = ReadingStability::Unknown;
  QString latestReading_;
  QTimer retry_;
  StatusHandler onStatus_;
  WeightHandler onWeight_;
  HoldPredicate holdReadings_;
  LineHandler onLine_;
  enum class Logged { Nothing, Connected, Failed } logged_ = Logged::Nothing;
  QString openError_;
};

}  // namespace kt
