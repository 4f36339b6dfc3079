// The scale factors the window supports: QT_SCALE_FACTOR is limited to 1 to 4 before Qt reads it.
#include "platform/qt/ScaleFactor.h"

#include <QByteArray>
#include <QtGlobal>
#include <cmath>
#include <cstdio>

namespace platform::qt {

namespace {

std::string FactorText(double factor) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", factor);
  return text;
}

}  // namespace

std::optional<ScaleFactorLimit> LimitedScaleFactor(std::string_view text) {
  bool ok = false;
  const double factor = QByteArray(text.data(), static_cast<qsizetype>(text.size())).toDouble(&ok);
  if (!ok) return std::nullopt;
  if (factor >= kSmallestScaleFactor && factor <= kLargestScaleFactor) return std::nullopt;
  // Not a number is no factor at all: the design's own scale, as below the range.
  const double nearest = factor > kLargestScaleFactor ? kLargestScaleFactor : kSmallestScaleFactor;
  // The number as read, not the raw text, which might hold anything (a line break, say).
  return ScaleFactorLimit{FactorText(nearest), "QT_SCALE_FACTOR " + FactorText(factor) + " is outside the supported " +
                                                   FactorText(kSmallestScaleFactor) + " to " +
                                                   FactorText(kLargestScaleFactor) + "; running at " +
                                                   FactorText(nearest) + "."};
}

void LimitScaleFactor() {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  const QByteArray text = qgetenv("QT_SCALE_FACTOR");
  const auto limit = LimitedScaleFactor(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  if (!limit) return;
  qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(limit->factor));
  std::fprintf(stderr, "vorkan-ellipse: %s\n", limit->note.c_str());
  std::fflush(stderr);
}

}  // namespace platform::qt
