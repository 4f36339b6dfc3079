// Program entry: the application object, the main window Form1 and the message loop.
#include "Unit1.h"
#include "platform/Application.h"

int main(int /*argc*/, char** argv) {
  // Desktop shells find the program's menu entry and theme icon by this id, which names the
  // installed desktop entry (data/org.vorkanellipse.VorkanEllipse.desktop).
  platform::Application::SetDesktopFileName("org.vorkanellipse.VorkanEllipse");
  // High-resolution screens need nothing here: the platform lays the window out at the
  // desktop's own scale, fractional ones included, so the layout, its fonts and the chart grow
  // together. Rounding the scale to a whole number would make 150 per cent into 200, and the
  // window (1017 x 697 layout pixels) would no longer fit a 1920 x 1080 screen.
  // The program reads no command line: the toolkit sees the program's name only.
  int toolkitArgc = 1;
  platform::Application application(toolkitArgc, argv);
  TForm1 Form1;
  Form1.Show();  // in its stored state, maximized
  return application.Run();
}
