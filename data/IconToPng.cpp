// vorkan-icon-png: converts the program's icon (assets/vorkan-ellipse.ico) to a PNG for the desktop's icon theme.
#include <cstdio>

#include <QImage>
#include <QString>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <icon.ico> <icon.png>\n", argv[0]);
    return 2;
  }
  // The theme's 32 x 32 picture is converted from the very file the window embeds, at build
  // time, rather than kept as a second committed file that could drift from it.
  const QImage icon(QString::fromLocal8Bit(argv[1]), "ICO");
  if (icon.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s as an icon (is Qt's ICO image plugin installed?)\n", argv[0], argv[1]);
    return 1;
  }
  // Every pixel of the icon is opaque: RGB, no alpha channel.
  if (!icon.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
