// The Qt backend's fonts: the layout's design faces mapped onto installed ones, at character heights in pixels.
#pragma once

#include <QFont>
#include <QString>

#include "platform/Font.h"

namespace platform::qt {

// The layout names the faces of its design system; these are the metric-compatible faces
// that Debian installs with fonts-liberation. The Symbol face is only ever used for Greek
// letters, which the labels hold as real Unicode letters, so a serif face with Greek serves.
QString InstalledFace(const QString& designFace);

// A character height of N pixels is what the layout stores as font height -N. The design's
// sans-serif face is widened to its own character widths.
QFont DesignFont(const QString& designFace, int characterHeightPixels, FontStyle style = {});

}  // namespace platform::qt
