// The main window TForm1: its 42 components, creation, first activation, "Ende" and the event handlers.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "chart/Chart.h"
#include "chart/ChartHost.h"
#include "platform/Form.h"

class QScrollArea;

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
class TForm1 : public platform::Form, public chart::ChartHost {
 public:
  TForm1();
  ~TForm1() override;

  // The components, in the order of the window class. The window owns them.
  platform::Panel* Panel1 = nullptr;
  platform::ScrollBar* ScrollBar1 = nullptr;
  platform::Edit* Edit1 = nullptr;
  platform::ScrollBar* ScrollBar2 = nullptr;
  platform::Edit* Edit2 = nullptr;
  platform::ScrollBar* ScrollBar3 = nullptr;
  platform::Edit* Edit3 = nullptr;
  platform::Label* Label1 = nullptr;
  platform::Label* Label2 = nullptr;
  platform::Label* Label3 = nullptr;
  platform::Button* Button4 = nullptr;
  platform::Panel* Panel2 = nullptr;
  platform::Panel* Panel3 = nullptr;
  platform::Image* Image1 = nullptr;
  platform::ChartView* PaintBox1 = nullptr;
  platform::Button* Button3 = nullptr;
  platform::Button* Button2 = nullptr;
  platform::Image* Image2 = nullptr;
  platform::Button* Button1 = nullptr;
  platform::CheckBox* CheckBox1 = nullptr;
  platform::CheckBox* CheckBox2 = nullptr;
  platform::Panel* Panel4 = nullptr;
  platform::Label* Label5 = nullptr;
  platform::ScrollBar* ScrollBar5 = nullptr;
  platform::Edit* Edit5 = nullptr;
  platform::Button* Button6 = nullptr;
  platform::Button* Button7 = nullptr;
  platform::ScrollBar* ScrollBar4 = nullptr;
  platform::Label* Label4 = nullptr;
  platform::Button* Button5 = nullptr;
  platform::Edit* Edit4 = nullptr;
  platform::Label* Label6 = nullptr;
  platform::Label* Label7 = nullptr;
  platform::Label* Label8 = nullptr;
  platform::Label* Label9 = nullptr;
  platform::Panel* Panel5 = nullptr;
  platform::Button* Button8 = nullptr;
  platform::Image* Image3 = nullptr;
  platform::Button* Button9 = nullptr;
  platform::Panel* Panel6 = nullptr;
  platform::Image* Image4 = nullptr;
  platform::Button* Button10 = nullptr;

  // The event handlers. Each takes the object that raised the event and ignores it.
  void Button3Click(QObject* Sender);
  void ScrollBar1Change(QObject* Sender);
  void ScrollBar2Change(QObject* Sender);
  void ScrollBar3Change(QObject* Sender);
  void ScrollBar4Change(QObject* Sender);
  void Button4Click(QObject* Sender);
  void Button5Click(QObject* Sender);
  void FormCreate(QObject* Sender);
  void FormActivate(QObject* Sender);
  void Button1Click(QObject* Sender);
  void CheckBox1Click(QObject* Sender);
  void CheckBox2Click(QObject* Sender);
  void ScrollBar5Change(QObject* Sender);
  void Button6Click(QObject* Sender);
  void Button7Click(QObject* Sender);
  void Button8Click(QObject* Sender);
  void Button2Click(QObject* Sender);
  void Button9Click(QObject* Sender);
  void Button10Click(QObject* Sender);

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

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildLayout();
  void AttachHandlers();

  void ProcessMessages();

  QScrollArea* scrollArea_ = nullptr;
  QWidget* workArea_ = nullptr;
  std::unique_ptr<chart::Chart> chart_;
  bool activated_ = false;
};
