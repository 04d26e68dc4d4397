/*
 * Walks Qt's interface list in the order Qt returns it, skipping interfaces that are down or
 * loopback, and returns the first non-loopback IPv4 address of the first interface that has one.
 */
#include "config/LocalAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace kt {

QString MachineLocalIpv4() {
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    const auto flags = iface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
      continue;
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback()) return ip.toString();
    }
  }
  return QString();
}

}  // namespace kt
