// The main window TForm1: its 42 components, creation, first activation, "Ende" and the event handlers.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "chart/Chart.h"
#include "chart/ChartHost.h"
#include "platform/Form.h"

class TeacherPanel;

namespace platform {
class Button;
class ChartView;
class CheckBox;
class Edit;
class Image;
class Label;
class Panel;
class ScrollBar;
}  // namespace platform

// The window is built with every design value in place before any handler is attached, so
// nothing fires while it is built; FormCreate runs at the end of the constructor. It opens
// maximized when shown; the first activation composes the chart behind the intro panel.
// In teacher mode the teacher strip stands beside the working area; without it nothing of the
// strip is made.
class TForm1 : public platform::Form, public chart::ChartHost {
 public:
  explicit TForm1(bool teacherMode = false);
  ~TForm1() override;

  // The components, in the order of the window class. The window owns them.
  platform::Panel* Panel1 = nullptr;          // bottom strip: e, a and the periastron angle
  platform::ScrollBar* ScrollBar1 = nullptr;  // eccentricity in thousandths, 0..1000
  platform::Edit* Edit1 = nullptr;            // shows e
  platform::ScrollBar* ScrollBar2 = nullptr;  // semi-major axis in hundredths of an arcsecond, 10..550
  platform::Edit* Edit2 = nullptr;            // shows a in arcseconds
  platform::ScrollBar* ScrollBar3 = nullptr;  // periastron angle in tenths of a degree, 0..3600
  platform::Edit* Edit3 = nullptr;            // shows the periastron angle in degrees
  platform::Label* Label1 = nullptr;          // "Exzentrizität  e"
  platform::Label* Label2 = nullptr;          // "Große Halbachse a  (in Bogensekunden)"
  platform::Label* Label3 = nullptr;          // "Periastronwinkel       (Grad)"
  platform::Button* Button4 = nullptr;        // "Null" at the periastron angle
  platform::Panel* Panel2 = nullptr;          // right upper strip: check boxes, "Info", "Tipp", "Ende"
  platform::Panel* Panel3 = nullptr;          // the chart viewport, 800 x 570, white
  platform::Image* Image1 = nullptr;          // hidden holder of the observed-orbits picture
  platform::ChartView* PaintBox1 = nullptr;   // the chart surface, 1040 x 1040 at (-180, -30)
  platform::Button* Button3 = nullptr;        // "Ende"
  platform::Button* Button2 = nullptr;        // "Info"
  platform::Image* Image2 = nullptr;          // hidden holder of the white chart background
  platform::Button* Button1 = nullptr;        // "Vorkan" at the eccentricity
  platform::CheckBox* CheckBox1 = nullptr;    // "Modell-Ellipse"
  platform::CheckBox* CheckBox2 = nullptr;    // "Vorkan-Ellipsen"
  platform::Panel* Panel4 = nullptr;          // right lower strip "Bahnebene": node angle, inclination
  platform::Label* Label5 = nullptr;          // "Winkel       zur Knotenlinie", wrapped in two lines
  platform::ScrollBar* ScrollBar5 = nullptr;  // node angle in tenths of a degree, -900..900
  platform::Edit* Edit5 = nullptr;            // shows the node angle in degrees
  platform::Button* Button6 = nullptr;        // "Vorkan" at the node angle
  platform::Button* Button7 = nullptr;        // "Null" at the node angle
  platform::ScrollBar* ScrollBar4 = nullptr;  // inclination in tenths of a degree, 0..1800
  platform::Label* Label4 = nullptr;          // "Inklination    (Grad)"
  platform::Button* Button5 = nullptr;        // "Null" at the inclination
  platform::Edit* Edit4 = nullptr;            // shows the inclination in degrees
  platform::Label* Label6 = nullptr;          // "Bahnebene", the strip's heading
  platform::Label* Label7 = nullptr;          // "Ω", the node angle, in the blanks of Label5
  platform::Label* Label8 = nullptr;          // "i", the inclination, in the blanks of Label4
  platform::Label* Label9 = nullptr;          // "ω", the periastron angle, in the blanks of Label3
  platform::Panel* Panel5 = nullptr;          // the intro screen, over the whole working area
  platform::Button* Button8 = nullptr;        // "zum Programm"
  platform::Image* Image3 = nullptr;          // the intro page
  platform::Button* Button9 = nullptr;        // "Tipp"
  platform::Panel* Panel6 = nullptr;          // the tip, over Panel2; hidden at start
  platform::Image* Image4 = nullptr;          // the tip picture: one possible fit
  platform::Button* Button10 = nullptr;       // "Tipp schließen"

  // The event handlers. Each takes the control that raised the event and ignores it.
  void Button3Click(platform::Control* Sender);
  void ScrollBar1Change(platform::Control* Sender);
  void ScrollBar2Change(platform::Control* Sender);
  void ScrollBar3Change(platform::Control* Sender);
  void ScrollBar4Change(platform::Control* Sender);
  void Button4Click(platform::Control* Sender);
  void Button5Click(platform::Control* Sender);
  void FormCreate(platform::Control* Sender);
  void FormActivate(platform::Control* Sender);
  void Button1Click(platform::Control* Sender);
  void CheckBox1Click(platform::Control* Sender);
  void CheckBox2Click(platform::Control* Sender);
  void ScrollBar5Change(platform::Control* Sender);
  void Button6Click(platform::Control* Sender);
  void Button7Click(platform::Control* Sender);
  void Button8Click(platform::Control* Sender);
  void Button2Click(platform::Control* Sender);
  void Button9Click(platform::Control* Sender);
  void Button10Click(platform::Control* Sender);

  // What the chart reads from the window, presents to it and tells it it runs.
  model::SliderPositions SliderPositions() const override;
  bool ModelChecked() const override;
  bool OverlayChecked() const override;
  char DecimalSeparator() const override;
  void ShowElementTexts(const model::ElementTexts& texts) override;
  void PresentChart(const chart::ChartBitmap& bitmap) override;
  void ChartProcedure(std::string_view name) override;

  const chart::Chart& Chart() const { return *chart_; }

  // Told the name of every chart procedure the window runs ("ReadElements", "RedrawChart",
  // "ShowOverlayOnly"), of every present ("PresentChart") and of every "ProcessMessages",
  // in order; the tests count compositions with it.
  std::function<void(std::string_view)> OnChartCall;

  // The teacher strip, in teacher mode only; empty otherwise.
  std::unique_ptr<TeacherPanel> Teacher;

 private:
  void BuildLayout();
  void AttachHandlers();
  void ProcessMessages();

  std::unique_ptr<chart::Chart> chart_;
};
