// What the chart needs from the window: the controls it reads and the viewport it presents to.
#pragma once

#include <string_view>

#include "model/OrbitElements.h"
#include "model/SliderPositions.h"

namespace chart::inline VORKAN_ARITHMETIC {

class ChartBitmap;

class ChartHost {
 public:
  virtual ~ChartHost() = default;

  virtual model::SliderPositions SliderPositions() const = 0;  // ScrollBar1 to ScrollBar5
  virtual bool ModelChecked() const = 0;                       // CheckBox1 "Modell-Ellipse"
  virtual bool OverlayChecked() const = 0;                     // CheckBox2 "Vorkan-Ellipsen"
  virtual char DecimalSeparator() const = 0;                   // the user's, read afresh each time

  // Edit1 to Edit5; a box whose text is already the new one is left untouched.
  virtual void ShowElementTexts(const model::ElementTexts& texts) = 0;

  // The whole finished bitmap goes to the viewport, which shows chart x 180..979, y 30..599.
  virtual void PresentChart(const ChartBitmap& bitmap) = 0;

  // Told, as each begins, of the procedures the window runs ("ReadElements", "RedrawChart",
  // "ShowOverlayOnly"; not those that RedrawChart runs inside itself) and of every present
  // ("PresentChart"), so that tests can follow the refresh sequences. Nothing by default.
  virtual void ChartProcedure(std::string_view /*name*/) {}
};

}  // namespace chart
