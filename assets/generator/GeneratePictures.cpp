// vorkan-assets-generator: draws the program's pictures and icon into the given folder.
#include <cstdio>
#include <exception>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include "assets/generator/FileWriters.h"
#include "assets/generator/GeneratedPictures.h"

namespace {

// A larger rendering of the icon for desktop files: each icon pixel becomes 4 x 4.
QImage IconRendering(const generator::IconIndices& icon, int scale) {
  QImage image(generator::kIconSize * scale, generator::kIconSize * scale, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, generator::StandardPalette()[icon[(y / scale) * generator::kIconSize + x / scale]]);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
    return 2;
  }
  // Text needs a GUI application for its fonts, but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const std::string folder = argv[1];
  try {
    using namespace generator;
    WriteFile(folder + "/ObservedOrbits.png", EncodePng(MakeObservedOrbits()));
    WriteFile(folder + "/Tip.png", EncodePng(MakeTip()));
    WriteFile(folder + "/CaptionFont.png", EncodePng(MakeCaptionFont()));
    WriteFile(folder + "/IntroPage.jpg", EncodeJpeg(MakeIntroPage()));
    const IconIndices icon = MakeIcon();
    WriteFile(folder + "/vorkan-ellipse.ico", EncodeIco(icon));
    WriteFile(folder + "/vorkan-ellipse-128.png", EncodePng(IconRendering(icon, 4)));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  return 0;
}
