// The platform's interface as the window uses it: texts in UTF-8, the enabled state, hiding, the tab scope.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/ProcessMessages.h"
#include "platform/qt/Widgets.h"

namespace {

using platform::qt::WidgetOf;

// A form of its own, shown and active, with a panel of two buttons between two buttons outside it.
class InterfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    form.SetWorkArea(400, 300);
    before = MakeButton(form, {10, 10, 80, 25}, "vorher");
    panel = form.Add<platform::Panel>(chart::RGB(85, 85, 85));
    panel->SetBounds({100, 0, 200, 200});
    first = MakeButton(*panel, {10, 10, 80, 25}, "erster");
    second = MakeButton(*panel, {10, 50, 80, 25}, "zweiter");
    after = MakeButton(form, {10, 250, 80, 25}, "nachher");
    form.SetTabOrder({before, first, second, after});
    form.Show();
    QApplication::setActiveWindow(WidgetOf(&form));
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&form)));
    platform::ProcessMessages();
  }

  platform::Button* MakeButton(platform::Control& parent, const platform::Bounds& bounds, const char* caption) {
    auto* button = parent.Add<platform::Button>(caption);
    button->SetBounds(bounds);
    button->OnClick = [this, button] { clicked.push_back(button); };
    return button;
  }

  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(WidgetOf(&form)->windowHandle(), key, modifiers);
  }

  QWidget* Focus() const { return QApplication::focusWidget(); }

  platform::Form form;
  platform::Panel* panel = nullptr;
  platform::Button *before = nullptr, *first = nullptr, *second = nullptr, *after = nullptr;
  std::vector<platform::Button*> clicked;
};

TEST_F(InterfaceTest, TextsAreUtf8) {
  auto* label = panel->Add<platform::Label>();
  label->SetCaption("Große Halbachse ω Ω");
  auto* edit = panel->Add<platform::Edit>();
  edit->SetText("0\xC2\xB7" "591");  // a separator beyond ASCII: the middle dot
  form.SetCaption("Tipp schließen");
  EXPECT_EQ(WidgetOf(label)->text(), QStringLiteral("Große Halbachse ω Ω"));
  EXPECT_EQ(WidgetOf(edit)->Text(), QStringLiteral("0·591"));
  EXPECT_EQ(WidgetOf(&form)->windowTitle(), QStringLiteral("Tipp schließen"));
  EXPECT_EQ(WidgetOf(first)->text(), QStringLiteral("erster"));
}

// A disabled control takes no click and no focus, and Tab passes over it; enabled again, it
// takes both.
TEST_F(InterfaceTest, ADisabledControlTakesNoInputAndTabPassesOverIt) {
  first->SetEnabled(false);
  QTest::mouseClick(WidgetOf(first), Qt::LeftButton);
  EXPECT_TRUE(clicked.empty());
  before->SetFocus();
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(Focus(), WidgetOf(second));
  first->SetEnabled(true);
  QTest::mouseClick(WidgetOf(first), Qt::LeftButton);
  EXPECT_EQ(clicked, std::vector<platform::Button*>{first});
  before->SetFocus();
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(Focus(), WidgetOf(first));
}

// Hiding a control with the focus, or a panel around it, leaves the focus with the window
// itself, not with the next control in the tab order.
TEST_F(InterfaceTest, HidingTheFocusedControlOrItsPanelPassesTheFocusToTheWindow) {
  const std::pair<const char*, platform::Control*> cases[] = {{"theControl", second}, {"itsPanel", panel}};
  for (const auto& [name, hidden] : cases) {
    SCOPED_TRACE(name);
    second->SetFocus();
    ASSERT_EQ(Focus(), WidgetOf(second));
    hidden->Hide();
    EXPECT_EQ(Focus(), WidgetOf(&form));
    hidden->Show();
  }
  // Hiding a control without the focus leaves the focus where it is.
  after->SetFocus();
  panel->Hide();
  EXPECT_EQ(Focus(), WidgetOf(after));
}

// While the panel is shown, Tab and Shift+Tab go round its own tab stops, from wherever the
// focus is; hidden, the window's whole tab order counts again.
TEST_F(InterfaceTest, TabKeepsWithinThePanelWhileItIsShown) {
  form.KeepTabWithin(*panel);
  before->SetFocus();
  std::vector<QWidget*> seen;
  for (int k = 0; k < 4; ++k) {
    PressKey(Qt::Key_Tab);
    seen.push_back(Focus());
  }
  EXPECT_EQ(seen, (std::vector<QWidget*>{WidgetOf(first), WidgetOf(second), WidgetOf(first), WidgetOf(second)}));
  PressKey(Qt::Key_Backtab);
  EXPECT_EQ(Focus(), WidgetOf(first));
  PressKey(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), WidgetOf(second));
  after->SetFocus();
  PressKey(Qt::Key_Backtab);
  EXPECT_EQ(Focus(), WidgetOf(second)) << "from outside, Shift+Tab comes in at the panel's last stop";

  panel->Hide();
  before->SetFocus();
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(Focus(), WidgetOf(after));
}

}  // namespace
