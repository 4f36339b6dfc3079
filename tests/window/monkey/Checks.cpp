// The monkey's checks: what must hold after every action, and the viewport against a freshly composed chart.
#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QPaintDevice>
#include <algorithm>
#include <cstring>

#include "Monkey.h"
#include "chart/Viewport.h"
#include "model/OrbitElements.h"

namespace monkey {

// --- The checks --------------------------------------------------------------------------------------------

Snapshot Monkey::Take() const {
  Snapshot s;
  for (std::size_t k = 0; k < sliders_.size(); ++k) s.positions[k] = sliders_[k]->Position();
  s.model = w_.CheckBox1->Checked();
  s.overlay = w_.CheckBox2->Checked();
  s.clicks = clicks_;
  s.compositions = compositions_;
  s.focus = w_.Form1->focusWidget();
  return s;
}

void Monkey::ExpectNoClicks(const Snapshot& before) {
  if (clicks_ != before.clicks) Fail("a button or check box fired without being clicked or pressed");
  if (w_.CheckBox1->Checked() != before.model || w_.CheckBox2->Checked() != before.overlay)
    Fail("a check box changed without being clicked");
}

// bar == nullptr: no slider may have moved. Otherwise bar must stand at expected and the others
// where they stood.
void Monkey::ExpectSlider(const ScrollBarWidget* bar, int expected, const Snapshot& before) {
  ++predictions_;
  for (std::size_t k = 0; k < sliders_.size(); ++k) {
    const int want = sliders_[k] == bar ? expected : before.positions[k];
    if (sliders_[k]->Position() != want)
      Fail(Format("%s stands at %d, expected %d (it stood at %d)", Name(sliders_[k]).c_str(), sliders_[k]->Position(),
                  want, before.positions[k]));
  }
}

// A press of a button or check box (hit) or of nothing (pressed == nullptr): exactly that one
// fires once, a check box toggles, a preset moves its slider, and nothing else changes.
void Monkey::ExpectButtonPressed(const QWidget* pressed, bool hit, const Snapshot& before, const char* how) {
  ExpectClicks(pressed, hit, before, how);
  ExpectPresetEffect(pressed, hit, before);
}

void Monkey::ExpectClicks(const QWidget* pressed, bool hit, const Snapshot& before, const char* how) {
  ++predictions_;
  std::map<const QObject*, long> expected = before.clicks;
  if (hit && pressed) ++expected[pressed];
  for (QWidget* w : pressables_)
    if (clicks_[w] != expected[w])
      Fail(Format("%s fired %ld times on %s, expected %ld", Name(w).c_str(), clicks_[w] - before.clicks.at(w), how,
                  expected[w] - before.clicks.at(w)));
  const bool model = before.model != (hit && pressed == w_.CheckBox1);
  const bool overlay = before.overlay != (hit && pressed == w_.CheckBox2);
  if (w_.CheckBox1->Checked() != model || w_.CheckBox2->Checked() != overlay)
    Fail(Format("the check boxes show %d %d after %s, expected %d %d", w_.CheckBox1->Checked(),
                w_.CheckBox2->Checked(), how, model, overlay));
  if (hit && pressed == w_.Button2 && QApplication::focusWidget() != w_.Button8)
    Fail("after \"Info\" the focus is not on \"zum Programm\"");
  // The button had the focus (it was clicked or pressed) and its panel is hidden under it: the
  // window itself keeps the focus, no control.
  if (hit && (pressed == w_.Button8 || pressed == w_.Button10) && QApplication::focusWidget() != w_.Form1)
    Fail(Format("after %s the focus is on %s, not on the window itself", Name(pressed).c_str(),
                Name(QApplication::focusWidget()).c_str()));
}

// What a press of a button or check box, or of nothing, does to the sliders: a preset moves
// its own, nothing else moves any.
void Monkey::ExpectPresetEffect(const QWidget* pressed, bool hit, const Snapshot& before) {
  struct Preset {
    const QWidget* button;
    ScrollBarWidget* bar;
    int value;
  };
  const Preset presets[] = {{w_.Button1, w_.ScrollBar1, 591},
                            {w_.Button4, w_.ScrollBar3, 0},
                            {w_.Button5, w_.ScrollBar4, 0},
                            {w_.Button6, w_.ScrollBar5, 454},
                            {w_.Button7, w_.ScrollBar5, 0}};
  const ScrollBarWidget* moved = nullptr;
  int value = 0;
  for (const Preset& p : presets)
    if (hit && p.button == pressed) moved = p.bar, value = p.value;
  ExpectSlider(moved, value, before);
}

// A plain left click at a point, judged by what lay on top there before it: a button or a check
// box takes the click when it lands inside, a slider steps as the part under the pointer says
// and takes the focus; anything else fires nothing. Shift changes none of that.
void Monkey::ExpectClickAt(QPoint at, QWidget* top, const Snapshot& before) {
  if (std::find(pressables_.begin(), pressables_.end(), top) != pressables_.end()) {
    const QPoint local = top->mapFrom(w_.Form1, at);
    const QRect area = top->rect();
    const bool surelyIn = area.adjusted(2, 2, -2, -2).contains(local);
    const bool surelyOut = !area.adjusted(-2, -2, 2, 2).contains(local);
    // On the very edge the style decides; then only this one may have fired, or nothing.
    const bool fired = clicks_[top] != before.clicks.at(top);
    ExpectButtonPressed(top, surelyIn || (!surelyOut && fired), before, "a click");
    return;
  }
  if (ScrollBarWidget* bar = SliderOf(top)) {
    const int index = SliderIndex(bar);
    const int from = before.positions[index];
    const QPoint local = bar->mapFrom(w_.Form1, at);
    int to = from;
    if (SliderPart(bar, QStyle::SC_ScrollBarSubLine, from).contains(local))
      to = from - 1;
    else if (SliderPart(bar, QStyle::SC_ScrollBarAddLine, from).contains(local))
      to = from + 1;
    else if (SliderPart(bar, QStyle::SC_ScrollBarSubPage, from).contains(local))
      to = from - 10;
    else if (SliderPart(bar, QStyle::SC_ScrollBarAddPage, from).contains(local))
      to = from + 10;
    ExpectSlider(bar, std::clamp(to, bar->Min(), bar->Max()), before);
    if (QApplication::focusWidget() != bar) Fail(Format("a click on %s did not give it the focus", Name(bar).c_str()));
    ExpectNoClicks(before);
    return;
  }
  ExpectButtonPressed(nullptr, false, before, "a click");
}

// The image the window system shows for the window, if the platform keeps one we can read.
const QImage* Monkey::ScreenImage() const {
  QBackingStore* store = w_.Form1->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  const auto* image = static_cast<const QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied &&
      image->format() != QImage::Format_ARGB32)
    return nullptr;
  if (image->devicePixelRatio() != 1.0) return nullptr;
  return image;
}

void Monkey::CheckViewport() {
  const model::SliderPositions positions = form_.SliderPositions();
  const bool model = w_.CheckBox1->Checked(), overlay = w_.CheckBox2->Checked();
  if (!reference_ || !reference_->Matches(positions, model, overlay))
    reference_ = std::make_unique<ReferenceChart>(positions, model, overlay);
  ++viewportChecks_;

  const QPoint origin = InWindow(w_.Panel3, {0, 0});
  const QImage* screen = ScreenImage();
  QImage grabbed;
  // Every 97th check also paints the viewport afresh and compares it with what the screen shows.
  const bool cross = screen == nullptr || viewportChecks_ % 97 == 0;
  if (cross) {
    grabbed = w_.Panel3->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ++crossChecks_;
  }
  auto compare = [&](const QImage& image, QPoint at, const char* what) {
    if (image.width() < at.x() + chart::kViewportWidth || image.height() < at.y() + chart::kViewportHeight)
      Fail(Format("%s is smaller than the viewport", what));
    for (int y = 0; y < chart::kViewportHeight; ++y) {
      const auto* shown = reinterpret_cast<const std::uint32_t*>(image.constScanLine(at.y() + y)) + at.x();
      const std::uint32_t* expected = reference_->VisibleRow(y);
      if (std::memcmp(shown, expected, chart::kViewportWidth * 4) == 0) continue;
      int count = 0, firstX = -1, firstY = -1;
      for (int yy = y; yy < chart::kViewportHeight; ++yy) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(image.constScanLine(at.y() + yy)) + at.x();
        const std::uint32_t* e = reference_->VisibleRow(yy);
        for (int x = 0; x < chart::kViewportWidth; ++x)
          if ((s[x] & 0xFFFFFFu) != (e[x] & 0xFFFFFFu) && count++ == 0) firstX = x, firstY = yy;
      }
      if (count == 0) continue;  // only the unused alpha byte differs
      const QString dir = QDir::temp().filePath(QStringLiteral("window_monkey-%1").arg(options_.seed));
      QDir().mkpath(dir);
      image.copy(at.x(), at.y(), chart::kViewportWidth, chart::kViewportHeight).save(dir + "/viewport.png");
      reference_->VisibleRegion().save(dir + "/expected.png");
      Fail(Format(
          "%s differs from a fresh refresh of the controls in %d pixels, first at viewport %d,%d "
          "(shown %06X, expected %06X); pictures in %s",
          what, count, firstX, firstY,
          reinterpret_cast<const std::uint32_t*>(image.constScanLine(at.y() + firstY))[at.x() + firstX] & 0xFFFFFFu,
          reference_->VisibleRow(firstY)[firstX] & 0xFFFFFFu, qPrintable(dir)));
    }
  };
  if (screen) compare(*screen, origin, "the viewport on the screen");
  if (cross) compare(grabbed, {0, 0}, "the viewport painted afresh");
}

// Everything that must hold whenever the queue is empty.
void Monkey::CheckSettled() {
  if (QApplication::activeModalWidget()) Fail("a modal window is open");
  if (QApplication::activePopupWidget()) Fail("a pop-up menu is still open");
  if (!w_.Form1->isVisible() || w_.Form1->isMinimized()) Fail("the window is not shown");
  if (QApplication::activeWindow() != w_.Form1) Fail("the window is not the active one");
  if (!form_.Chart().HasChartBitmap()) Fail("the chart bitmap is gone");

  // The sliders: within their ranges, and every change reported.
  for (std::size_t k = 0; k < sliders_.size(); ++k) {
    const ScrollBarWidget* bar = sliders_[k];
    const model::SliderRange& range = model::kSliderRanges[k];
    if (bar->Min() != range.Min || bar->Max() != range.Max)
      Fail(Format("%s has the range %d..%d", Name(bar).c_str(), bar->Min(), bar->Max()));
    if (bar->Position() < range.Min || bar->Position() > range.Max)
      Fail(Format("%s stands at %d, outside %d..%d", Name(bar).c_str(), bar->Position(), range.Min, range.Max));
    if (bar->Position() != seen_[k])
      Fail(Format("%s moved from %d to %d without a change event", Name(bar).c_str(), seen_[k], bar->Position()));
  }

  // The edit boxes show the values of the slider positions.
  const model::SliderPositions positions = form_.SliderPositions();
  const model::ElementTexts texts =
      model::ElementTextsFor(positions, model::ElementsFromPositions(positions), form_.DecimalSeparator());
  const EditWidget* edits[] = {w_.Edit1, w_.Edit2, w_.Edit3, w_.Edit4, w_.Edit5};
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const QString expected = QString::fromLatin1(texts[k].data(), static_cast<qsizetype>(texts[k].size()));
    if (edits[k]->Text() != expected)
      Fail(Format("Edit%zu shows \"%s\", expected \"%s\"", k + 1, qPrintable(edits[k]->Text()), qPrintable(expected)));
  }

  // The panels follow their buttons.
  if (w_.Panel5->isVisible() != expectIntro_)
    Fail(Format("the intro is %s, but the last of Info / zum Programm asks for it %s",
                w_.Panel5->isVisible() ? "shown" : "hidden", expectIntro_ ? "shown" : "hidden"));
  if (w_.Panel6->isVisible() != expectTip_)
    Fail(Format("the tip is %s, but the last of Tipp / Tipp schliessen asks for it %s",
                w_.Panel6->isVisible() ? "shown" : "hidden", expectTip_ ? "shown" : "hidden"));

  // The focus: on "zum Programm" while the intro is shown, never on a hidden control.
  QWidget* focus = QApplication::focusWidget();
  if (w_.Panel5->isVisible()) {
    if (focus != w_.Button8) Fail(Format("the intro is shown but the focus is on %s", Name(focus).c_str()));
  } else if (focus && focus != w_.Form1 && !focus->isVisible()) {
    Fail(Format("the focus is on %s, which is hidden", Name(focus).c_str()));
  }
  if (focus && focus != w_.Form1 && !w_.Form1->isAncestorOf(focus))
    Fail(Format("the focus is on %s outside the window", Name(focus).c_str()));

  // The viewport shows the chart a fresh refresh gives, whenever it can be seen.
  if (!w_.Panel5->isVisible()) CheckViewport();
}

}  // namespace monkey
