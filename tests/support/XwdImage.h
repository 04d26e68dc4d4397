#pragma once
// A screen dumped by `xwd -root` read into a QImage: the compositor tests look at what the X
// server really shows, and Qt has no reader for the format. Only the true-colour 24/32-bit layout
// of Xvfb is read; anything else is a null image, which the caller reports.

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstring>

namespace kt::test {

inline QImage ReadXwd(const QByteArray& file) {
  // The header: 25 big-endian 32-bit fields, then the window's name, then the colour map.
  constexpr int kFields = 25;
  if (file.size() < kFields * 4) return {};
  auto field = [&](int i) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(file.constData()) + 4 * i);
  };
  const quint32 headerSize = field(0), version = field(1), format = field(2);
  const quint32 width = field(4), height = field(5), byteOrder = field(7);
  const quint32 bitsPerPixel = field(11), bytesPerLine = field(12);
  const quint32 redMask = field(14), greenMask = field(15), blueMask = field(16);
  const quint32 colours = field(19);
  constexpr quint32 kZPixmap = 2, kLsbFirst = 0;
  if (version != 7 || format != kZPixmap || bitsPerPixel != 32 || byteOrder != kLsbFirst ||
      redMask != 0xff0000 || greenMask != 0xff00 || blueMask != 0xff)
    return {};
  const qint64 start = qint64(headerSize) + qint64(colours) * 12;
  if (file.size() < start + qint64(bytesPerLine) * height || bytesPerLine < width * 4) return {};
  QImage image(int(width), int(height), QImage::Format_RGB32);
  for (quint32 y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    std::memcpy(line, file.constData() + start + qint64(y) * bytesPerLine, size_t(width) * 4);
    // The server leaves the fourth byte zero; the image's format wants it opaque.
    for (quint32 x = 0; x < width; ++x) line[x] |= 0xff000000u;
  }
  return image;
}

}  // namespace kt::test
