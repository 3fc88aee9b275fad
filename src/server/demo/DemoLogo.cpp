// The demo company's logo: a small 24-bit BMP (a navy band with a gold square), built in code
// so that the server needs no picture files.
#include "DemoParts.h"

#include <QtEndian>

namespace server::demo {

namespace {

void put16(QByteArray& b, int at, quint16 v) {
  qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v) {
  qToLittleEndian(v, b.data() + at);
}

}  // namespace

QByteArray logoBitmap() {
  const int width = 96;
  const int height = 32;
  const int rowBytes = (width * 3 + 3) & ~3;
  const int pixels = rowBytes * height;
  QByteArray b(54 + pixels, '\0');
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, quint32(b.size()));
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, quint32(width));
  put32(b, 22, quint32(height));
  put16(b, 26, 1);
  put16(b, 28, 24);
  put32(b, 34, quint32(pixels));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool square = x >= 6 && x < 26 && y >= 6 && y < 26;
      const bool band = y >= 12 && y < 20;
      const int at = 54 + y * rowBytes + x * 3;  // blue, green, red
      if (square) {
        b[at] = char(0x20), b[at + 1] = char(0xA5), b[at + 2] = char(0xDA);
      } else if (band) {
        b[at] = char(0x80), b[at + 1] = char(0x00), b[at + 2] = char(0x00);
      } else {
        b[at] = char(0xFF), b[at + 1] = char(0xFF), b[at + 2] = char(0xFF);
      }
    }
  }
  return b;
}

}  // namespace server::demo
