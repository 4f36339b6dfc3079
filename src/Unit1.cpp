// The main window TForm1: its 42 components, creation, first activation, "Ende" and the event handlers.
#include "Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "assets/Pictures.h"
#include "chart/ChartBitmap.h"
#include "platform/Application.h"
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

namespace {

const QColor kFormColor(92, 92, 92);
const QColor kStripColor(85, 85, 85);
const QColor kTipColor(121, 121, 121);
const QColor kViewportColor(255, 255, 255);
const QColor kWhiteText(255, 255, 255);

// The laid-out controls cover this much; a smaller client area scrolls.
constexpr int kWorkAreaWidth = 1017;
constexpr int kWorkAreaHeight = 697;

// The restored window: outer place and size.
constexpr int kRestoredLeft = 207;
constexpr int kRestoredTop = 135;
constexpr int kRestoredWidth = 1374;
constexpr int kRestoredHeight = 920;

// The fonts of the layout, by their design faces and character heights.
QFont WindowFont() { return platform::DesignFont(QStringLiteral("MS Sans Serif"), 11); }
QFont StripFont() { return platform::DesignFont(QStringLiteral("MS Sans Serif"), 13, {.Bold = true}); }
QFont ValueFont() { return platform::DesignFont(QStringLiteral("MS Sans Serif"), 13, {.Bold = true}); }
QFont SmallButtonFont() { return platform::DesignFont(QStringLiteral("MS Sans Serif"), 11); }
QFont PanelButtonFont() { return platform::DesignFont(QStringLiteral("MS Sans Serif"), 13, {.Bold = true}); }
QFont HeadingFont() {
  return platform::DesignFont(QStringLiteral("MS Sans Serif"), 13, {.Bold = true, .Underline = true});
}
QFont SmallOmegaFont() { return platform::DesignFont(QStringLiteral("Symbol"), 19); }
QFont CapitalOmegaFont() { return platform::DesignFont(QStringLiteral("Symbol"), 15, {.Bold = true}); }
QFont ItalicIFont() {
  return platform::DesignFont(QStringLiteral("Times New Roman"), 16, {.Bold = true, .Italic = true});
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

platform::Panel* MakePanel(QWidget* parent, int left, int top, int width, int height, const QColor& color,
                           const QFont& font) {
  auto* panel = new platform::Panel(parent, color);
  panel->setGeometry(left, top, width, height);
  panel->setFont(font);
  return panel;
}

platform::Label* MakeLabel(QWidget* parent, int left, int top, const QString& caption) {
  auto* label = new platform::Label(parent);
  label->move(left, top);
  label->SetCaption(caption);
  return label;
}

platform::ScrollBar* MakeScrollBar(QWidget* parent, int left, int top, int width, int height, int min, int max,
                                   int position) {
  auto* scrollBar = new platform::ScrollBar(parent);
  scrollBar->setGeometry(left, top, width, height);
  // The native look, not the strip's colours.
  scrollBar->setPalette(QApplication::palette(scrollBar));
  scrollBar->SetRange(min, max);
  scrollBar->SetPosition(position);
  return scrollBar;
}

platform::Edit* MakeEdit(QWidget* parent, int left, int top, int width, int height) {
  auto* edit = new platform::Edit(parent);
  edit->setGeometry(left, top, width, height);
  edit->setFont(ValueFont());
  return edit;
}

platform::Button* MakeButton(QWidget* parent, int left, int top, int width, int height, const QString& caption) {
  auto* button = new platform::Button(parent, caption);
  button->setGeometry(left, top, width, height);
  // Buttons draw their captions in the system's button colours, whatever the font colour.
  button->setPalette(QApplication::palette(button));
  return button;
}

platform::CheckBox* MakeCheckBox(QWidget* parent, int left, int top, int width, int height, const QString& caption,
                                 bool checked) {
  auto* checkBox = new platform::CheckBox(parent, caption);
  checkBox->setGeometry(left, top, width, height);
  // Qt gives check boxes a palette of their own; the caption is white on the strip's colour.
  QPalette palette = checkBox->palette();
  palette.setColor(QPalette::Window, kStripColor);
  palette.setColor(QPalette::WindowText, kWhiteText);
  checkBox->setPalette(palette);
  checkBox->SetChecked(checked);
  return checkBox;
}

platform::Image* MakeImage(QWidget* parent, int left, int top, int width, int height) {
  auto* image = new platform::Image(parent);
  image->setGeometry(left, top, width, height);
  return image;
}

QIcon ProgramIcon() {
  const auto bytes = assets::IconIco();
  const QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "ICO");
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

TForm1::TForm1() {
  setWindowTitle(QStringLiteral("Anpassung der Vorkan-Ellipse"));
  setWindowIcon(ProgramIcon());
  setFont(WindowFont());
  BuildLayout();
  // The chart copies from the two hidden picture holders, which live as long as the window.
  chart_ = std::make_unique<chart::Chart>(*this, Image2->Picture(), Image1->Picture());
  AttachHandlers();
  FormCreate(this);
  // The stored state: restored at (207, 135), 1374 x 920 outside, opened maximized.
  SetRestoredBounds({kRestoredLeft, kRestoredTop, kRestoredWidth, kRestoredHeight});
  setWindowState(Qt::WindowMaximized);
}

// The chart, and with it ChartBitmap, goes first; the controls follow with the QWidget base.
TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(true);
  frame->addWidget(scrollArea_);

  // The working area grows with the window; beyond the controls it shows the window colour.
  workArea_ = new QWidget;
  workArea_->setMinimumSize(kWorkAreaWidth, kWorkAreaHeight);
  QPalette formPalette = workArea_->palette();
  formPalette.setColor(QPalette::Window, kFormColor);
  workArea_->setPalette(formPalette);
  workArea_->setAutoFillBackground(true);
  scrollArea_->setWidget(workArea_);
  scrollArea_->viewport()->setPalette(formPalette);

  // Panels from bottom to top; within each, labels and pictures beneath the windowed controls.
  Panel1 = MakePanel(workArea_, 0, 576, 1017, 121, kStripColor, StripFont());
  SetTextColor(Panel1, kWhiteText);
  Label1 = MakeLabel(Panel1, 24, 16, QStringLiteral("Exzentrizität  e"));
  Label2 = MakeLabel(Panel1, 24, 72, QStringLiteral("Große Halbachse a  (in Bogensekunden)"));
  Label3 = MakeLabel(Panel1, 544, 40, QStringLiteral("Periastronwinkel       (Grad)"));
  Label9 = new platform::Label(Panel1);
  Label9->setFont(SmallOmegaFont());
  Label9->move(664, 34);
  Label9->SetCaption(QStringLiteral("ω"));
  ScrollBar1 = MakeScrollBar(Panel1, 24, 37, 369, 12, 0, 1000, 591);
  Edit1 = MakeEdit(Panel1, 408, 32, 49, 22);
  ScrollBar2 = MakeScrollBar(Panel1, 24, 93, 369, 12, 10, 550, 270);
  Edit2 = MakeEdit(Panel1, 408, 86, 49, 22);
  ScrollBar3 = MakeScrollBar(Panel1, 544, 61, 369, 12, 0, 3600, 0);
  Edit3 = MakeEdit(Panel1, 928, 56, 49, 22);
  Button4 = MakeButton(Panel1, 929, 40, 49, 15, QStringLiteral("Null"));
  Button4->setFont(SmallButtonFont());
  Button1 = MakeButton(Panel1, 409, 16, 49, 15, QStringLiteral("Vorkan"));
  Button1->setFont(SmallButtonFont());

  Panel2 = MakePanel(workArea_, 808, 0, 209, 329, kStripColor, StripFont());
  SetTextColor(Panel2, kWhiteText);
  Button3 = MakeButton(Panel2, 38, 280, 123, 25, QStringLiteral("Ende"));
  Button2 = MakeButton(Panel2, 38, 200, 123, 25, QStringLiteral("Info"));
  CheckBox1 = MakeCheckBox(Panel2, 32, 40, 145, 17, QStringLiteral("Modell-Ellipse"), true);
  CheckBox2 = MakeCheckBox(Panel2, 32, 80, 145, 17, QStringLiteral("Vorkan-Ellipsen"), false);
  Button9 = MakeButton(Panel2, 38, 240, 123, 25, QStringLiteral("Tipp"));

  Panel3 = MakePanel(workArea_, 0, 0, 800, 570, kViewportColor, WindowFont());
  Image2 = MakeImage(Panel3, 0, 0, 800, 570);
  Image2->SetPicture(assets::WhiteBackground());
  Image2->hide();
  Image1 = MakeImage(Panel3, 0, 0, 800, 570);
  Image1->SetPicture(assets::ObservedOrbits());
  Image1->hide();
  PaintBox1 = new platform::ChartView(Panel3);
  PaintBox1->setGeometry(-180, -30, chart::kChartWidth, chart::kChartHeight);

  Panel4 = MakePanel(workArea_, 808, 336, 209, 233, kStripColor, StripFont());
  SetTextColor(Panel4, kWhiteText);
  Label5 = new platform::Label(Panel4);
  Label5->move(8, 57);
  Label5->SetCaption(QStringLiteral("Winkel       zur Knotenlinie"));
  Label5->SetWordWrapWidth(100);
  Label4 = MakeLabel(Panel4, 10, 152, QStringLiteral("Inklination    (Grad)"));
  Label6 = new platform::Label(Panel4);
  Label6->setFont(HeadingFont());
  Label6->move(64, 8);
  Label6->SetCaption(QStringLiteral("Bahnebene"));
  Label7 = new platform::Label(Panel4);
  Label7->setFont(CapitalOmegaFont());
  Label7->move(62, 54);
  Label7->SetCaption(QStringLiteral("Ω"));
  Label8 = new platform::Label(Panel4);
  Label8->setFont(ItalicIFont());
  Label8->move(84, 150);
  Label8->SetCaption(QStringLiteral("i"));
  ScrollBar5 = MakeScrollBar(Panel4, 8, 93, 145, 12, -900, 900, 0);
  Edit5 = MakeEdit(Panel4, 160, 88, 41, 22);
  Button6 = MakeButton(Panel4, 160, 113, 41, 15, QStringLiteral("Vorkan"));
  Button6->setFont(SmallButtonFont());
  Button7 = MakeButton(Panel4, 160, 72, 41, 15, QStringLiteral("Null"));
  Button7->setFont(SmallButtonFont());
  ScrollBar4 = MakeScrollBar(Panel4, 8, 173, 145, 12, 0, 1800, 550);
  Button5 = MakeButton(Panel4, 160, 152, 41, 15, QStringLiteral("Null"));
  Button5->setFont(SmallButtonFont());
  Edit4 = MakeEdit(Panel4, 160, 168, 41, 22);

  Panel6 = MakePanel(workArea_, 808, 0, 209, 329, kTipColor, WindowFont());
  Image4 = MakeImage(Panel6, 10, 24, 190, 196);
  Image4->SetPicture(assets::Tip());
  Button10 = MakeButton(Panel6, 24, 280, 161, 25, QStringLiteral("Tipp schließen"));
  Button10->setFont(PanelButtonFont());
  Panel6->hide();

  Panel5 = MakePanel(workArea_, 0, 0, 1017, 697, kStripColor, WindowFont());
  Image3 = MakeImage(Panel5, 10, 24, 996, 585);
  // Decoded when the intro is first painted, at start, and kept.
  Image3->SetPictureSource(&assets::IntroPage);
  Button8 = MakeButton(Panel5, 432, 640, 161, 25, QStringLiteral("zum Programm"));
  Button8->setFont(PanelButtonFont());

  // Panels in tab order 1 to 6, the controls of each in their own tab order.
  QWidget* const tabStops[] = {
      ScrollBar1, Edit1, ScrollBar2, Edit2, ScrollBar3, Edit3, Button4, Button1,  // Panel1
      Button3, Button2, CheckBox1, CheckBox2, Button9,                           // Panel2
      ScrollBar5, Edit5, Button6, Button7, ScrollBar4, Button5, Edit4,           // Panel4
      Button8,                                                                   // Panel5
      Button10};                                                                 // Panel6
  for (std::size_t k = 1; k < std::size(tabStops); ++k) QWidget::setTabOrder(tabStops[k - 1], tabStops[k]);

  // The keyboard focus starts on "zum Programm", so that keys pressed while the intro
  // covers the window cannot move a slider hidden beneath it.
  Button8->setFocus(Qt::OtherFocusReason);
}

void TForm1::AttachHandlers() {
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

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    // Run as the next event, once Qt has finished the activation and placed the focus.
    QMetaObject::invokeMethod(
        this, [this] { platform::RunHandler([this] { FormActivate(this); }); }, Qt::QueuedConnection);
  }
  return platform::Form::event(event);
}

bool TForm1::focusNextPrevChild(bool next) {
  // While the intro covers the window, Tab keeps to "zum Programm" rather than walking
  // through the covered controls.
  if (Panel5 && Panel5->isVisible()) {
    Button8->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return platform::Form::focusNextPrevChild(next);
}

// --- What the chart reads, presents and runs ---------------------------------------------

model::SliderPositions TForm1::SliderPositions() const {
  return {ScrollBar1->Position(), ScrollBar2->Position(), ScrollBar3->Position(), ScrollBar4->Position(),
          ScrollBar5->Position()};
}

bool TForm1::ModelChecked() const { return CheckBox1->Checked(); }

bool TForm1::OverlayChecked() const { return CheckBox2->Checked(); }

char TForm1::DecimalSeparator() const { return platform::UserDecimalSeparator(); }

void TForm1::ShowElementTexts(const model::ElementTexts& texts) {
  platform::Edit* const edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
  // The texts are ASCII apart from the separator, which is one byte of Latin-1.
  for (std::size_t k = 0; k < texts.size(); ++k)
    edits[k]->SetText(QString::fromLatin1(texts[k].data(), static_cast<qsizetype>(texts[k].size())));
}

void TForm1::PresentChart(const chart::ChartBitmap& bitmap) {
  const QImage view(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                    bitmap.Width() * 4, QImage::Format_RGB32);
  PaintBox1->Present(view);
}

void TForm1::ChartProcedure(std::string_view name) {
  if (OnChartCall) OnChartCall(name);
}

void TForm1::ProcessMessages() {
  if (OnChartCall) OnChartCall("ProcessMessages");
  platform::ProcessMessages();
}

// --- Creation, activation, "Ende" --------------------------------------------------------

void TForm1::FormCreate(QObject* /*Sender*/) {
  // The window and the viewport repaint through Qt's backing store, which already draws
  // every repaint off screen and shows it in one step: no double buffering to switch on.
  chart_->CreateChartBitmap();
}

void TForm1::FormActivate(QObject* /*Sender*/) {
  ProcessMessages();
  chart_->ReadElements();
  chart_->RedrawChart();
  // Input handled while messages were processed ("zum Programm", then "Modell-Ellipse"
  // cleared) may have switched the model off; the composition then leaves the model on the
  // viewport, and the overlay-only view puts it back in step. At an undisturbed start the
  // model is on and nothing follows.
  if (!CheckBox1->Checked()) chart_->ShowOverlayOnly();
}

void TForm1::Button3Click(QObject* /*Sender*/) {
  // Without its bitmap the chart draws and presents nothing, so a refresh still running in
  // a handler beneath this one ends harmlessly.
  chart_->ReleaseChartBitmap();
  close();
}

// --- Sliders and presets -------------------------------------------------------------------

void TForm1::ScrollBar1Change(QObject* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar2Change(QObject* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar3Change(QObject* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar4Change(QObject* /*Sender*/) { chart_->RefreshSequence(); }
void TForm1::ScrollBar5Change(QObject* /*Sender*/) { chart_->RefreshSequence(); }

// A preset that moves its slider composes twice: once in the slider's change handler, once here.
void TForm1::Button1Click(QObject* /*Sender*/) {
  ScrollBar1->SetPosition(model::kVorkanEccentricity);
  chart_->RefreshSequence();
}

void TForm1::Button4Click(QObject* /*Sender*/) {
  ScrollBar3->SetPosition(model::kNullAngle);
  chart_->RefreshSequence();
}

void TForm1::Button5Click(QObject* /*Sender*/) {
  ScrollBar4->SetPosition(model::kNullAngle);
  chart_->RefreshSequence();
}

void TForm1::Button6Click(QObject* /*Sender*/) {
  ScrollBar5->SetPosition(model::kVorkanNodeAngle);
  chart_->RefreshSequence();
}

void TForm1::Button7Click(QObject* /*Sender*/) {
  ScrollBar5->SetPosition(model::kNullAngle);
  chart_->RefreshSequence();
}

// --- Check boxes ---------------------------------------------------------------------------

// Both begin by letting the box repaint and queued input run, before composing.
void TForm1::CheckBox1Click(QObject* /*Sender*/) {
  ProcessMessages();
  chart_->RefreshSequence();
}

void TForm1::CheckBox2Click(QObject* /*Sender*/) {
  ProcessMessages();
  chart_->ShowOverlayOnly();
  chart_->ReadElements();
  if (CheckBox1->Checked()) chart_->RedrawChart();
}

// --- Intro and tip ---------------------------------------------------------------------------

void TForm1::Button8Click(QObject* /*Sender*/) {
  Panel5->hide();
  ProcessMessages();
  chart_->RedrawChart();
  // With the model off, the composition leaves the model on the viewport; the overlay-only
  // view puts the viewport back in step with the check boxes.
  chart_->ShowOverlayOnly();
}

void TForm1::Button2Click(QObject* /*Sender*/) {
  Panel5->show();
  Button8->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button9Click(QObject* /*Sender*/) { Panel6->show(); }

void TForm1::Button10Click(QObject* /*Sender*/) { Panel6->hide(); }
