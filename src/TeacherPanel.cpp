// The teacher strip in the window, teacher mode only: its controls right of the working area and their handlers.
#include "TeacherPanel.h"

#include <cmath>
#include <exception>
#include <random>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "WindowStyle.h"
#include "analysis/ObservedFits.h"
#include "analysis/Twin.h"
#include "assets/Pictures.h"
#include "model/OrbitElements.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ChartView.h"
#include "platform/CheckBox.h"
#include "platform/Downloads.h"
#include "platform/Edit.h"
#include "platform/FolderDialog.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/ScrollBar.h"
#include "teacher/SliderMoves.h"
#include "teacher/WorksheetFiles.h"

namespace {

using namespace window_style;

// The strip stands 7 pixels right of the working area (1017 wide), as the right strips stand
// beside the viewport, and as high as the working area: the laid-out controls then cover
// 1284 x 697, and a narrower client area scrolls.
constexpr platform::Bounds kStripBounds{1024, 0, 260, 697};
constexpr int kTeacherWorkAreaWidth = 1284;
constexpr int kTeacherWorkAreaHeight = 697;

// Inside the strip: a margin of 12 on either side.
constexpr int kLeft = 12;
constexpr int kContentWidth = 236;
constexpr int kHalfButtonWidth = 115;
constexpr int kRightHalfLeft = kLeft + kContentWidth - kHalfButtonWidth;
constexpr int kButtonHeight = 25;

// The meter: a row per drawn ellipse, each its caption, two lines of numbers and the bar with
// the grade's words beside it.
constexpr int kMeterTop = 34;
constexpr int kMeterRowHeight = 74;
constexpr int kTroughWidth = 112;
constexpr int kTroughHeight = 12;
constexpr chart::TColor kTroughColour = chart::RGB(50, 50, 50);

constexpr int kSolutionsTop = 186;
constexpr int kGeometryTop = 300;
constexpr int kTaskTop = 392;

// The same kinds of text as the rest of the window: the strip font for captions, white and bold.
constexpr int kTaskNumberDigits = 5;
constexpr const char* kFolderDialogCaption = "Ordner f\u00FCr das Arbeitsblatt w\u00E4hlen";
constexpr const char* kBlueFitText = "Blau eingestellt: die Passung, die der Tipp zeigt.";
constexpr const char* kRedFitText = "Rot eingestellt: die Passung, die der Tipp zeigt.";
constexpr const char* kSolutionText = "Die L\u00F6sung der Aufgabe ist eingestellt.";
constexpr const char* kNotSavedText = "Das Arbeitsblatt wurde nicht gespeichert.";

// The program has one window; the observed ellipses' scorers and fits are made once for it
// (and once for all the windows a test makes), with the picture they are made from.
const chart::Picture& ObservedOrbits() {
  static const chart::Picture picture = assets::ObservedOrbits();
  return picture;
}

const chart::Picture& CaptionFont() {
  static const chart::Picture font = assets::CaptionFont();
  return font;
}

analysis::ObservedFits& SharedFits() {
  static analysis::ObservedFits fits(ObservedOrbits());
  return fits;
}

platform::Label* MakeLabel(platform::Control& parent, int left, int top, std::string_view caption = {}) {
  auto* label = parent.Add<platform::Label>();
  label->MoveTo(left, top);
  label->SetCaption(caption);
  return label;
}

// A label as wide as the strip's content, its text wrapped at word breaks.
platform::Label* MakeWrappedLabel(platform::Control& parent, int top) {
  auto* label = parent.Add<platform::Label>();
  label->MoveTo(kLeft, top);
  label->SetWordWrapWidth(kContentWidth);
  return label;
}

platform::Button* MakeButton(platform::Control& parent, const platform::Bounds& bounds, std::string_view caption) {
  auto* button = parent.Add<platform::Button>(caption);
  button->SetBounds(bounds);
  return button;
}

platform::CheckBox* MakeCheckBox(platform::Control& parent, int top, std::string_view caption) {
  auto* checkBox = parent.Add<platform::CheckBox>(caption);
  checkBox->SetBounds({kLeft, top, kContentWidth, 17});
  checkBox->SetColour(kStripColour);
  checkBox->SetTextColour(kWhiteText);
  return checkBox;
}

}  // namespace

TeacherPanel::TeacherPanel(TForm1& form) : form_(form), strip_(SharedFits(), ObservedOrbits(), CaptionFont()) {
  ChooseFolder = [] { return platform::ChooseFolder(kFolderDialogCaption); };
  RandomWord = [] { return static_cast<std::uint32_t>(std::random_device()()); };
  BuildLayout();
  AttachHandlers();
  ShowButtons();
  // A fit takes a second or two; made now, the solution buttons answer at once. Where no
  // thread can be started, the first button that needs a fit makes it.
  try {
    preparing_ = std::thread([this] {
      try {
        strip_.Prepare();
      } catch (...) {
        // Whatever failed here fails again, and is shown, where a button needs it.
      }
    });
  } catch (const std::system_error&) {
  }
}

TeacherPanel::~TeacherPanel() {
  if (preparing_.joinable()) preparing_.join();
}

void TeacherPanel::BuildLayout() {
  form_.SetWorkArea(kTeacherWorkAreaWidth, kTeacherWorkAreaHeight);
  Strip = form_.Add<platform::Panel>(kStripColour);
  Strip->SetBounds(kStripBounds);
  Strip->SetFont(kStripFont);
  Strip->SetTextColour(kWhiteText);

  Heading = MakeLabel(*Strip, kLeft, 8, "Lehrkraft");
  Heading->SetFont(kHeadingFont);

  for (std::size_t k = 0; k < Meter.size(); ++k) {
    const int top = kMeterTop + static_cast<int>(k) * kMeterRowHeight;
    MeterRow& row = Meter[k];
    row.Caption = MakeLabel(*Strip, kLeft, top);
    row.Rms = MakeLabel(*Strip, kLeft, top + 18);
    row.Max = MakeLabel(*Strip, kLeft, top + 34);
    row.Trough = Strip->Add<platform::Panel>(kTroughColour);
    row.Trough->SetBounds({kLeft, top + 54, kTroughWidth, kTroughHeight});
    row.Bar = Strip->Add<platform::Panel>(teacher::kFarColour);
    row.Bar->SetBounds({kLeft, top + 54, 0, kTroughHeight});
    row.Grade = MakeLabel(*Strip, kLeft + kTroughWidth + 8, top + 52);
  }
  MeterNotice = MakeWrappedLabel(*Strip, kMeterTop);
  MeterNotice->SetCaption(teacher::kModelOffNotice);
  MeterNotice->Hide();

  BlueFitButton = MakeButton(*Strip, {kLeft, kSolutionsTop, kHalfButtonWidth, kButtonHeight}, "Blau einstellen");
  RedFitButton = MakeButton(*Strip, {kRightHalfLeft, kSolutionsTop, kHalfButtonWidth, kButtonHeight}, "Rot einstellen");
  TwinButton = MakeButton(*Strip, {kLeft, kSolutionsTop + 30, kHalfButtonWidth, kButtonHeight}, "Zwilling");
  SolutionText = MakeWrappedLabel(*Strip, kSolutionsTop + 60);

  CentreAndFociBox = MakeCheckBox(*Strip, kGeometryTop, "Mitte und Brennpunkte");
  MotionBox = MakeCheckBox(*Strip, kGeometryTop + 22, "Laufrichtung");
  FocusDistance = MakeWrappedLabel(*Strip, kGeometryTop + 44);

  TaskHeading = MakeLabel(*Strip, kLeft, kTaskTop, "Aufgabe");
  TaskHeading->SetFont(kHeadingFont);
  NewTaskButton = MakeButton(*Strip, {kLeft, kTaskTop + 24, kHalfButtonWidth, kButtonHeight}, "Neue Aufgabe");
  TaskNumberLabel = MakeLabel(*Strip, kRightHalfLeft + 2, kTaskTop + 28, "Nr.");
  TaskField = Strip->Add<platform::Edit>();
  TaskField->SetBounds({kRightHalfLeft + 28, kTaskTop + 25, 50, 22});
  TaskField->SetFont(kValueFont);
  TaskField->SetEditable(kTaskNumberDigits);
  TaskFieldButton = MakeButton(*Strip, {kLeft + kContentWidth - 33, kTaskTop + 28, 33, 15}, "OK");
  TaskFieldButton->SetFont(kSmallButtonFont);
  TaskText = MakeWrappedLabel(*Strip, kTaskTop + 56);
  SolutionButton = MakeButton(*Strip, {kLeft, kTaskTop + 98, kContentWidth, kButtonHeight}, "L\u00F6sung zeigen");
  WorksheetButton =
      MakeButton(*Strip, {kLeft, kTaskTop + 128, kContentWidth, kButtonHeight}, "Arbeitsblatt speichern");
  EndTaskButton = MakeButton(*Strip, {kLeft, kTaskTop + 158, kContentWidth, kButtonHeight}, "Aufgabe beenden");

  // After the window's own tab stops, top to bottom.
  form_.SetTabOrder({form_.Button10, BlueFitButton, RedFitButton, TwinButton, CentreAndFociBox, MotionBox,
                     NewTaskButton, TaskField, TaskFieldButton, SolutionButton, WorksheetButton, EndTaskButton});
}

void TeacherPanel::AttachHandlers() {
  BlueFitButton->OnClick = [this] { BlueFitClick(); };
  RedFitButton->OnClick = [this] { RedFitClick(); };
  TwinButton->OnClick = [this] { TwinClick(); };
  CentreAndFociBox->OnClick = [this] { GeometryClick(); };
  MotionBox->OnClick = [this] { GeometryClick(); };
  NewTaskButton->OnClick = [this] { NewTaskClick(); };
  TaskField->OnEnter = [this] { TaskFieldEnter(); };
  TaskFieldButton->OnClick = [this] { TaskFieldEnter(); };
  SolutionButton->OnClick = [this] { SolutionClick(); };
  WorksheetButton->OnClick = [this] { WorksheetClick(); };
  EndTaskButton->OnClick = [this] { EndTaskClick(); };
}

// --- The meter, the distance and the overlay, with every present --------------------------

void TeacherPanel::ChartPresenting() {
  const Shown now{form_.SliderPositions(), form_.ModelChecked(), form_.DecimalSeparator(), layers_,
                  strip_.TaskActive() ? strip_.TaskNumber() : 0};
  if (shown_ == now) return;
  shown_ = now;
  const model::TOrbitElements elements = model::ElementsFromPositions(now.positions);
  const bool modelOn = now.modelOn;
  const char separator = now.separator;
  const teacher::MeterReading reading = strip_.Meter(elements, modelOn, separator);

  for (std::size_t k = 0; k < Meter.size(); ++k) {
    MeterRow& row = Meter[k];
    platform::Control* const parts[] = {row.Caption, row.Rms, row.Max, row.Trough, row.Bar, row.Grade};
    if (k >= reading.lines.size()) {
      for (platform::Control* part : parts) part->Hide();
      continue;
    }
    const teacher::MeterLine& line = reading.lines[k];
    row.Caption->SetCaption(line.caption);
    row.Rms->SetCaption(line.rmsText);
    row.Max->SetCaption(line.maxText);
    row.Grade->SetCaption(line.gradeText);
    row.Grade->SetTextColour(line.barColour);
    row.Bar->SetColour(line.barColour);
    row.Bar->SetBounds({kLeft, kMeterTop + static_cast<int>(k) * kMeterRowHeight + 54,
                        static_cast<int>(std::lround(line.barFraction * kTroughWidth)), kTroughHeight});
    for (platform::Control* part : parts) part->Show();
  }
  if (reading.modelOn) MeterNotice->Hide();
  else MeterNotice->Show();

  FocusDistance->SetCaption(modelOn ? teacher::FocusDistanceText(elements, separator) : std::string());
  form_.PaintBox1->SetOverlay(teacher::GeometryOverlay(elements, layers_, modelOn));
}

// --- Solutions ------------------------------------------------------------------------------

void TeacherPanel::MoveSlidersTo(const model::SliderPositions& target) {
  platform::ScrollBar* const sliders[] = {form_.ScrollBar1, form_.ScrollBar2, form_.ScrollBar3, form_.ScrollBar4,
                                          form_.ScrollBar5};
  for (const teacher::SliderMove& move : teacher::MovesTo(form_.SliderPositions(), target))
    sliders[move.slider]->SetPosition(move.position);
}

void TeacherPanel::BlueFitClick() {
  MoveSlidersTo(strip_.FitPositions(analysis::ObservedColour::Blue));
  SolutionText->SetCaption(kBlueFitText);
}

void TeacherPanel::RedFitClick() {
  MoveSlidersTo(strip_.FitPositions(analysis::ObservedColour::Red));
  SolutionText->SetCaption(kRedFitText);
}

void TeacherPanel::TwinClick() {
  MoveSlidersTo(analysis::Twin(form_.SliderPositions()));
  SolutionText->SetCaption(teacher::kTwinExplanation);
}

// --- The geometry ---------------------------------------------------------------------------

void TeacherPanel::GeometryClick() {
  layers_ = {CentreAndFociBox->Checked(), MotionBox->Checked()};
  // Nothing is composed: the view draws the shapes above the chart it shows.
  ChartPresenting();
}

// --- Exercises ------------------------------------------------------------------------------

void TeacherPanel::NewTaskClick() {
  strip_.NewTask(RandomWord());
  TaskChanged();
}

void TeacherPanel::TaskFieldEnter() {
  if (const std::optional<std::string> refused = strip_.StartTaskFromField(TaskField->Text())) {
    TaskText->SetCaption(*refused);
    return;
  }
  TaskChanged();
}

void TeacherPanel::SolutionClick() {
  if (!strip_.TaskActive()) return;
  MoveSlidersTo(strip_.TaskSolution());
  SolutionText->SetCaption(kSolutionText);
}

void TeacherPanel::WorksheetClick() {
  if (!strip_.TaskActive()) return;
  // A browser page can choose no folder: the same two files leave as its downloads.
  const auto downloads = [this] {
    teacher::WorksheetContents sheet = strip_.Worksheet(form_.DecimalSeparator());
    return std::vector<platform::NamedFile>{
        {std::move(sheet.pictureName), "image/png", std::move(sheet.picturePng)},
        {std::move(sheet.answerKeyName), "text/plain;charset=utf-8",
         std::vector<std::uint8_t>(sheet.answerKey.begin(), sheet.answerKey.end())}};
  };
  if (platform::OfferDownloads(downloads)) {
    TaskText->SetCaption(teacher::WorksheetOfferedText(strip_.TaskNumber()));
    return;
  }
  const std::optional<std::string> folder = ChooseFolder();
  if (!folder) return;
  try {
    strip_.SaveWorksheet(*folder, form_.DecimalSeparator());
    TaskText->SetCaption(teacher::WorksheetSavedText(strip_.TaskNumber()));
  } catch (const files::WriteError& error) {
    TaskText->SetCaption(kNotSavedText);
    // The window's box for errors: one at a time, shown once this click has been handled.
    platform::ShowExceptionLater(std::make_exception_ptr(std::runtime_error(teacher::WorksheetFailureText(error))));
  }
}

void TeacherPanel::EndTaskClick() {
  if (!strip_.TaskActive()) return;
  strip_.EndTask();
  TaskChanged();
}

void TeacherPanel::TaskChanged() {
  // The window's holder of the observed-orbits picture, from which the chart lays it under the
  // model, holds the target while a task is set.
  if (strip_.TaskActive()) {
    form_.Image1->SetPicture(strip_.TargetPicture());
    TaskField->SetText(std::to_string(strip_.TaskNumber()));
    TaskText->SetCaption(strip_.TaskText());
  } else {
    form_.Image1->SetPicture(ObservedOrbits());
    TaskField->SetText("");
    TaskText->SetCaption(teacher::kTaskEndedText);
  }
  // What the last solution button did belongs to the picture before.
  SolutionText->SetCaption("");
  ShowButtons();
  // The new picture reaches the viewport as a click on "Vorkan-Ellipsen" lays it; a task
  // shows its target at once, so that the class sees what to fit.
  if (strip_.TaskActive() && !form_.CheckBox2->Checked()) form_.CheckBox2->SetChecked(true);
  if (form_.CheckBox2->Checked()) form_.CheckBox2Click(form_.CheckBox2);
  else ChartPresenting();  // only the meter changes: back to the Vorkan ellipses
}

void TeacherPanel::ShowButtons() {
  const teacher::StripButtons buttons = strip_.Buttons();
  BlueFitButton->SetEnabled(buttons.blueFit);
  RedFitButton->SetEnabled(buttons.redFit);
  SolutionButton->SetEnabled(buttons.solution);
  WorksheetButton->SetEnabled(buttons.worksheet);
  EndTaskButton->SetEnabled(buttons.endTask);
}
