// The Qt backend's fonts: the layout's design faces mapped onto installed ones, at character heights in pixels.
#include "platform/qt/DesignFont.h"

namespace platform::qt {

QString InstalledFace(const QString& designFace) {
  if (designFace == QLatin1String("MS Sans Serif")) return QStringLiteral("Liberation Sans");
  if (designFace == QLatin1String("Times New Roman")) return QStringLiteral("Liberation Serif");
  if (designFace == QLatin1String("Symbol")) return QStringLiteral("Liberation Serif");
  return designFace;
}

QFont DesignFont(const QString& designFace, int characterHeightPixels, FontStyle style) {
  QFont font(InstalledFace(designFace));
  font.setPixelSize(characterHeightPixels);
  if (designFace == QLatin1String("MS Sans Serif")) {
    // Liberation Sans runs narrower than the design face: with 0.6 pixel more per character
    // at 13 pixels the strips' labels take their stored widths (100, 187, 131 pixels) within
    // a pixel, and the runs of blanks keep room for the Greek letters laid over them.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6 * characterHeightPixels / 13.0);
  }
  font.setBold(style.Bold);
  font.setItalic(style.Italic);
  font.setUnderline(style.Underline);
  return font;
}

}  // namespace platform::qt
