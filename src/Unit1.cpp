// The main window TForm1: its 42 components, creation, first activation, "Ende" and the event handlers.
#include "Unit1.h"

#include <string>

#include "assets/Pictures.h"
#include "chart/ChartBitmap.h"
#include "chart/Colour.h"
#include "chart/Viewport.h"
#include "model/SliderPositions.h"
#include "platform/Button.h"
#include "platform/ChartView.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Locale.h"
#include "platform/Panel.h"
#include "platform/ProcessMessages.h"
#include "platform/ScrollBar.h"
#include "TeacherPanel.h"
#include "WindowStyle.h"

namespace {

using chart::TColor;
using namespace window_style;

// The laid-out controls cover this much; a smaller client area scrolls.
constexpr int kWorkAreaWidth = 1017;
constexpr int kWorkAreaHeight = 697;

// The restored window: outer place and size.
constexpr platform::Bounds kRestoredBounds{207, 135, 1374, 920};

platform::Panel* MakePanel(platform::Control& parent, const platform::Bounds& bounds, TColor colour,
                           const platform::Font& font) {
  auto* panel = parent.Add<platform::Panel>(colour);
  panel->SetBounds(bounds);
  panel->SetFont(font);
  return panel;
}

platform::Label* MakeLabel(platform::Control& parent, int left, int top, std::string_view caption) {
  auto* label = parent.Add<platform::Label>();
  label->MoveTo(left, top);
  label->SetCaption(caption);
  return label;
}

// A Greek letter, or a label of its own font, laid over the blanks of a strip's label.
platform::Label* MakeLabel(platform::Control& parent, int left, int top, std::string_view caption,
                           const platform::Font& font) {
  auto* label = parent.Add<platform::Label>();
  label->SetFont(font);
  label->MoveTo(left, top);
  label->SetCaption(caption);
  return label;
}

platform::ScrollBar* MakeScrollBar(platform::Control& parent, const platform::Bounds& bounds,
                                   const model::SliderRange& range) {
  auto* scrollBar = parent.Add<platform::ScrollBar>();
  scrollBar->SetBounds(bounds);
  scrollBar->SetRange(range.Min, range.Max);
  scrollBar->SetPosition(range.Design);
  return scrollBar;
}

platform::Edit* MakeEdit(platform::Control& parent, const platform::Bounds& bounds) {
  auto* edit = parent.Add<platform::Edit>();
  edit->SetBounds(bounds);
  edit->SetFont(kValueFont);
  return edit;
}

platform::Button* MakeButton(platform::Control& parent, const platform::Bounds& bounds, std::string_view caption) {
  auto* button = parent.Add<platform::Button>(caption);
  button->SetBounds(bounds);
  return button;
}

platform::Button* MakeButton(platform::Control& parent, const platform::Bounds& bounds, std::string_view caption,
                             const platform::Font& font) {
  auto* button = MakeButton(parent, bounds, caption);
  button->SetFont(font);
  return button;
}

// The caption is white on the strip's colour.
platform::CheckBox* MakeCheckBox(platform::Control& parent, const platform::Bounds& bounds, std::string_view caption,
                                 bool checked) {
  auto* checkBox = parent.Add<platform::CheckBox>(caption);
  checkBox->SetBounds(bounds);
  checkBox->SetColour(kStripColour);
  checkBox->SetTextColour(kWhiteText);
  checkBox->SetChecked(checked);
  return checkBox;
}

platform::Image* MakeImage(platform::Control& parent, const platform::Bounds& bounds) {
  auto* image = parent.Add<platform::Image>();
  image->SetBounds(bounds);
  return image;
}

// The texts are ASCII apart from the decimal separator, which is one byte of Latin-1; the
// platform takes UTF-8.
std::string Utf8FromLatin1(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size() + 1);
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | byte >> 6);
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

TForm1::TForm1(bool teacherMode) {
  SetCaption("Anpassung der Vorkan-Ellipse");
  SetIcon(assets::IconIco());
  SetFont(kWindowFont);
  BuildLayout();
  if (teacherMode) Teacher = std::make_unique<TeacherPanel>(*this);
  // The chart copies from the two hidden picture holders, which live as long as the window.
  chart_ = std::make_unique<chart::Chart>(*this, Image2->Picture(), Image1->Picture());
  AttachHandlers();
  FormCreate(this);
  SetRestoredBounds(kRestoredBounds);
  SetMaximized(true);
}

// The chart, and with it ChartBitmap, goes first; the controls follow with the Form base.
TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
  // The working area grows with the window; beyond the controls it shows the window colour.
  SetWorkArea(kWorkAreaWidth, kWorkAreaHeight);
  SetColour(kFormColour);
  const auto& sliders = model::kSliderRanges;

  // Panels from bottom to top; within each, labels and pictures beneath the windowed controls.
  Panel1 = MakePanel(*this, {0, 576, 1017, 121}, kStripColour, kStripFont);
  Panel1->SetTextColour(kWhiteText);
  Label1 = MakeLabel(*Panel1, 24, 16, "Exzentrizität  e");
  Label2 = MakeLabel(*Panel1, 24, 72, "Große Halbachse a  (in Bogensekunden)");
  Label3 = MakeLabel(*Panel1, 544, 40, "Periastronwinkel       (Grad)");
  Label9 = MakeLabel(*Panel1, 664, 34, "ω", kSmallOmegaFont);
  ScrollBar1 = MakeScrollBar(*Panel1, {24, 37, 369, 12}, sliders[0]);
  Edit1 = MakeEdit(*Panel1, {408, 32, 49, 22});
  ScrollBar2 = MakeScrollBar(*Panel1, {24, 93, 369, 12}, sliders[1]);
  Edit2 = MakeEdit(*Panel1, {408, 86, 49, 22});
  ScrollBar3 = MakeScrollBar(*Panel1, {544, 61, 369, 12}, sliders[2]);
  Edit3 = MakeEdit(*Panel1, {928, 56, 49, 22});
  Button4 = MakeButton(*Panel1, {929, 40, 49, 15}, "Null", kSmallButtonFont);
  Button1 = MakeButton(*Panel1, {409, 16, 49, 15}, "Vorkan", kSmallButtonFont);

  Panel2 = MakePanel(*this, {808, 0, 209, 329}, kStripColour, kStripFont);
  Panel2->SetTextColour(kWhiteText);
  Button3 = MakeButton(*Panel2, {38, 280, 123, 25}, "Ende");
  Button2 = MakeButton(*Panel2, {38, 200, 123, 25}, "Info");
  CheckBox1 = MakeCheckBox(*Panel2, {32, 40, 145, 17}, "Modell-Ellipse", true);
  CheckBox2 = MakeCheckBox(*Panel2, {32, 80, 145, 17}, "Vorkan-Ellipsen", false);
  Button9 = MakeButton(*Panel2, {38, 240, 123, 25}, "Tipp");

  const platform::Bounds viewport{0, 0, chart::kViewportWidth, chart::kViewportHeight};
  Panel3 = MakePanel(*this, viewport, kViewportColour, kWindowFont);
  Image2 = MakeImage(*Panel3, viewport);
  Image2->SetPicture(assets::WhiteBackground());
  Image2->Hide();
  Image1 = MakeImage(*Panel3, viewport);
  Image1->SetPicture(assets::ObservedOrbits());
  Image1->Hide();
  // Lies at (-180, -30), so that the viewport shows chart x 180..979, y 30..599.
  PaintBox1 = Panel3->Add<platform::ChartView>();
  PaintBox1->SetBounds({-chart::kViewportLeft, -chart::kViewportTop, chart::kChartWidth, chart::kChartHeight});

  Panel4 = MakePanel(*this, {808, 336, 209, 233}, kStripColour, kStripFont);
  Panel4->SetTextColour(kWhiteText);
  Label5 = Panel4->Add<platform::Label>();
  Label5->MoveTo(8, 57);
  Label5->SetCaption("Winkel       zur Knotenlinie");
  Label5->SetWordWrapWidth(100);
  Label4 = MakeLabel(*Panel4, 10, 152, "Inklination    (Grad)");
  Label6 = MakeLabel(*Panel4, 64, 8, "Bahnebene", kHeadingFont);
  Label7 = MakeLabel(*Panel4, 62, 54, "Ω", kCapitalOmegaFont);
  Label8 = MakeLabel(*Panel4, 84, 150, "i", kItalicIFont);
  ScrollBar5 = MakeScrollBar(*Panel4, {8, 93, 145, 12}, sliders[4]);
  Edit5 = MakeEdit(*Panel4, {160, 88, 41, 22});
  Button6 = MakeButton(*Panel4, {160, 113, 41, 15}, "Vorkan", kSmallButtonFont);
  Button7 = MakeButton(*Panel4, {160, 72, 41, 15}, "Null", kSmallButtonFont);
  ScrollBar4 = MakeScrollBar(*Panel4, {8, 173, 145, 12}, sliders[3]);
  Button5 = MakeButton(*Panel4, {160, 152, 41, 15}, "Null", kSmallButtonFont);
  Edit4 = MakeEdit(*Panel4, {160, 168, 41, 22});

  Panel6 = MakePanel(*this, {808, 0, 209, 329}, kTipColour, kWindowFont);
  Image4 = MakeImage(*Panel6, {10, 24, 190, 196});
  Image4->SetPicture(assets::Tip());
  Button10 = MakeButton(*Panel6, {24, 280, 161, 25}, "Tipp schließen", kPanelButtonFont);
  Panel6->Hide();

  Panel5 = MakePanel(*this, {0, 0, 1017, 697}, kStripColour, kWindowFont);
  Image3 = MakeImage(*Panel5, {10, 24, 996, 585});
  // Decoded when the intro is first painted, at start, and kept.
  Image3->SetPictureSource(&assets::IntroPage);
  Button8 = MakeButton(*Panel5, {432, 640, 161, 25}, "zum Programm", kPanelButtonFont);

  // Panels in tab order 1 to 6, the controls of each in their own tab order.
  SetTabOrder({ScrollBar1, Edit1, ScrollBar2, Edit2, ScrollBar3, Edit3, Button4, Button1,  // Panel1
               Button3, Button2, CheckBox1, CheckBox2, Button9,                           // Panel2
               ScrollBar5, Edit5, Button6, Button7, ScrollBar4, Button5, Edit4,           // Panel4
               Button8,                                                                   // Panel5
               Button10});                                                                // Panel6

  // The keyboard focus starts on "zum Programm", so that keys pressed while the intro
  // covers the window cannot move a slider hidden beneath it; and while the intro covers
  // the window, Tab keeps to it rather than walking through the covered controls.
  Button8->SetFocus();
  KeepTabWithin(*Panel5);
}

void TForm1::AttachHandlers() {
  OnActivate = [this] { FormActivate(this); };
  ScrollBar1->OnChange = [this] { ScrollBar1Change(ScrollBar1); };
  ScrollBar2->OnChange = [this] { ScrollBar2Change(ScrollBar2); };
  ScrollBar3->OnChange = [this] { ScrollBar3Change(ScrollBar3); };
  ScrollBar4->OnChange = [this] { ScrollBar4Change(ScrollBar4); };
  ScrollBar5->OnChange = [this] { ScrollBar5Change(ScrollBar5); };
  Button1->OnClick = [this] { Button1Click(Button1); };
  Button2->OnClick = [this] { Button2Click(Button2); };
  Button3->OnClick = [this] { Button3Click(Button3); };
  Button4->OnClick = [this] { Button4Click(Button4); };
  Button5->OnClick = [this] { Button5Click(Button5); };
  Button6->OnClick = [this] { Button6Click(Button6); };
  Button7->OnClick = [this] { Button7Click(Button7); };
  Button8->OnClick = [this] { Button8Click(Button8); };
  Button9->OnClick = [this] { Button9Click(Button9); };
  Button10->OnClick = [this] { Button10Click(Button10); };
  CheckBox1->OnClick = [this] { CheckBox1Click(CheckBox1); };
  CheckBox2->OnClick = [this] { CheckBox2Click(CheckBox2); };
}

// --- What the chart reads, presents and runs ------------------------------------------------

model::SliderPositions TForm1::SliderPositions() const {
  return {ScrollBar1->Position(), ScrollBar2->Position(), ScrollBar3->Position(), ScrollBar4->Position(),
          ScrollBar5->Position()};
}

bool TForm1::ModelChecked() const { return CheckBox1->Checked(); }

bool TForm1::OverlayChecked() const { return CheckBox2->Checked(); }

char TForm1::DecimalSeparator() const { return platform::UserDecimalSeparator(); }

void TForm1::ShowElementTexts(const model::ElementTexts& texts) {
  platform::Edit* const edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
  for (std::size_t k = 0; k < texts.size(); ++k) edits[k]->SetText(Utf8FromLatin1(texts[k]));
}

void TForm1::PresentChart(const chart::ChartBitmap& bitmap) {
  // The strip's numbers and the overlay for this chart reach the screen with it.
  if (Teacher) Teacher->ChartPresenting();
  PaintBox1->Present(bitmap);
}

void TForm1::ChartProcedure(std::string_view name) {
  if (OnChartCall) OnChartCall(name);
}

void TForm1::ProcessMessages() {
  if (OnChartCall) OnChartCall("ProcessMessages");
  platform::ProcessMessages();
}

// --- Creation, activation, "Ende" --------------------------------------------------------

void TForm1::FormCreate(platform::Control* /*Sender*/) {
  // The window and the viewport repaint through the platform, which already draws every
  // repaint off screen and shows it in one step: no double buffering to switch on.
  chart_->CreateChartBitmap();
}

void TForm1::FormActivate(platform::Control* /*Sender*/) {
  ProcessMessages();
  chart_->ReadElements();
  chart_->RedrawChart();
  // Input handled while messages were processed ("zum Programm", then "Modell-Ellipse"
  // cleared) may have switched the model off; the composition then leaves the model on the
  // viewport, and the overlay-only view puts it back in step. At an undisturbed start the
  // model is on and nothing follows.
  if (!CheckBox1->Checked()) chart_->ShowOverlayOnly();
}

void TForm1::Button3Click(platform::Control* /*Sender*/) {
  // Without its bitmap the chart draws and presents nothing, so a refresh still running in
  // a handler beneath this one ends harmlessly.
  chart_->ReleaseChartBitmap();
  Close();
}

// --- Sliders and presets -------------------------------------------------------------------

void TForm1::ScrollBar1Change(platform::Control* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar2Change(platform::Control* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar3Change(platform::Control* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar4Change(platform::Control* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar5Change(platform::Control* /*Sender*/) { chart_->RefreshSequence(); }

// A preset that moves its slider composes twice: once in the slider's change handler, once here.
void TForm1::Button1Click(platform::Control* /*Sender*/) {
  ScrollBar1->SetPosition(model::kVorkanEccentricity);
  chart_->RefreshSequence();
}

void TForm1::Button4Click(platform::Control* /*Sender*/) {
  ScrollBar3->SetPosition(model::kNullAngle);
  chart_->RefreshSequence();
}

void TForm1::Button5Click(platform::Control* /*Sender*/) {
  ScrollBar4->SetPosition(model::kNullAngle);
  chart_->RefreshSequence();
}

void TForm1::Button6Click(platform::Control* /*Sender*/) {
  ScrollBar5->SetPosition(model::kVorkanNodeAngle);
  chart_->RefreshSequence();
}

void TForm1::Button7Click(platform::Control* /*Sender*/) {
  ScrollBar5->SetPosition(model::kNullAngle);
  chart_->RefreshSequence();
}

// --- Check boxes ---------------------------------------------------------------------------

// Both begin by letting the box repaint and queued input run, before composing.
void TForm1::CheckBox1Click(platform::Control* /*Sender*/) {
  ProcessMessages();
  chart_->RefreshSequence();
}

void TForm1::CheckBox2Click(platform::Control* /*Sender*/) {
  ProcessMessages();
  chart_->ShowOverlayOnly();
  chart_->ReadElements();
  if (CheckBox1->Checked()) chart_->RedrawChart();
}

// --- Intro and tip ---------------------------------------------------------------------------

void TForm1::Button8Click(platform::Control* /*Sender*/) {
  Panel5->Hide();
  ProcessMessages();
  chart_->RedrawChart();
  // With the model off, the composition leaves the model on the viewport; the overlay-only
  // view puts the viewport back in step with the check boxes.
  chart_->ShowOverlayOnly();
}

void TForm1::Button2Click(platform::Control* /*Sender*/) {
  Panel5->Show();
  Button8->SetFocus();
}

void TForm1::Button9Click(platform::Control* /*Sender*/) { Panel6->Show(); }

void TForm1::Button10Click(platform::Control* /*Sender*/) { Panel6->Hide(); }
