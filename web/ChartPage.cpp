// The chart alone in the page: composes the chart for given controls and shows the viewport on the canvas.
// A first step of the browser build; the page shows the whole window once the platform layer has
// its browser backend.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/ChartBitmap.h"
#include "chart/ChartHost.h"
#include "chart/Viewport.h"

// Puts the viewport's RGBA bytes (800 x 570, rows from the top) on the page's canvas.
EM_JS(void, vorkan_put_viewport, (const std::uint8_t* rgba, int width, int height), {
  const canvas = document.getElementById("vorkan-chart");
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);
});

namespace {

class PageHost : public chart::ChartHost {
 public:
  model::SliderPositions positions;
  bool model = true;
  bool overlay = false;

  model::SliderPositions SliderPositions() const override { return positions; }
  bool ModelChecked() const override { return model; }
  bool OverlayChecked() const override { return overlay; }
  char DecimalSeparator() const override { return ','; }
  void ShowElementTexts(const model::ElementTexts&) override {}

  void PresentChart(const chart::ChartBitmap& bitmap) override {
    rgba_.resize(static_cast<std::size_t>(chart::kViewportWidth) * chart::kViewportHeight * 4);
    std::uint8_t* out = rgba_.data();
    for (int y = 0; y < chart::kViewportHeight; ++y) {
      const std::uint32_t* row =
          bitmap.Pixels() + static_cast<std::size_t>(chart::kViewportTop + y) * bitmap.Width() + chart::kViewportLeft;
      for (int x = 0; x < chart::kViewportWidth; ++x, out += 4) {
        const std::uint32_t pixel = row[x];  // 0xFFRRGGBB
        out[0] = static_cast<std::uint8_t>(pixel >> 16);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel);
        out[3] = 0xFF;
      }
    }
    vorkan_put_viewport(rgba_.data(), chart::kViewportWidth, chart::kViewportHeight);
  }

 private:
  std::vector<std::uint8_t> rgba_;
};

struct Page {
  chart::Picture white = assets::WhiteBackground();
  chart::Picture orbits = assets::ObservedOrbits();
  PageHost host;
  chart::Chart chart{host, white, orbits};

  Page() { chart.CreateChartBitmap(); }
};

Page& ThePage() {
  static Page page;
  return page;
}

}  // namespace

// The five slider positions in the window's units, and the two check boxes.
extern "C" EMSCRIPTEN_KEEPALIVE void VorkanShowChart(int eccentricity, int semiMajorAxis, int periastronAngle,
                                                     int inclination, int nodeAngle, int model, int overlay) {
  Page& page = ThePage();
  page.host.positions = {eccentricity, semiMajorAxis, periastronAngle, inclination, nodeAngle};
  page.host.model = model != 0;
  page.host.overlay = overlay != 0;
  page.chart.RefreshSequence();
}
