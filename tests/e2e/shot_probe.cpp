// Reads a screenshot, finds the field by its 500 x 400 black frame, and prints the colour of
// field pixels: "shot_probe SHOT.png X Y [X Y ...]" prints "r g b" per point, field coordinates.
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

bool isBlack(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0; }

// The executor's arrow may stand on the frame (at the start point facing down it covers a
// piece of the bottom line), so each side may miss a few pixels.
constexpr int kMarkerRoom = 40;

bool frameAt(const QImage& img, int x, int y) {
  if (x + 499 >= img.width() || y + 399 >= img.height()) return false;
  int top = 0, bottom = 0, left = 0, right = 0;
  for (int i = 0; i < 500; ++i) {
    top += isBlack(img, x + i, y) ? 0 : 1;
    bottom += isBlack(img, x + i, y + 399) ? 0 : 1;
    if (top > kMarkerRoom || bottom > kMarkerRoom) return false;
  }
  for (int j = 0; j < 400; ++j) {
    left += isBlack(img, x, y + j) ? 0 : 1;
    right += isBlack(img, x + 499, y + j) ? 0 : 1;
    if (left > kMarkerRoom || right > kMarkerRoom) return false;
  }
  return true;
}

std::optional<QPoint> findField(const QImage& img) {
  for (int y = 0; y + 399 < img.height(); ++y) {
    for (int x = 0; x + 499 < img.width(); ++x) {
      if (isBlack(img, x, y) && frameAt(img, x, y)) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: shot_probe SHOT.png [X Y ...]\n");
    return 2;
  }
  const QImage img = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (img.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const auto origin = findField(img);
  if (!origin) {
    std::printf("no field\n");
    return 1;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    const QColor c =
        img.pixelColor(origin->x() + std::atoi(argv[i]), origin->y() + std::atoi(argv[i + 1]));
    std::printf("%d %d %d\n", c.red(), c.green(), c.blue());
  }
  return 0;
}
