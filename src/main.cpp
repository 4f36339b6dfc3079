// Program entry: the command line, the application object, the main window Form1 and the message loop.
#include <cstdio>
#include <span>
#include <string>

#include "Unit1.h"
#include "platform/Application.h"
#include "teacher/CommandLine.h"

int main(int argc, char** argv) {
  teacher::WindowOptions options;
  try {
    options = teacher::ParseWindowCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  } catch (const teacher::CommandLineError& error) {
    std::fprintf(stderr, "vorkan-ellipse: %s\n", error.what());
    return 2;
  }
  if (options.help) {
    std::fputs(teacher::WindowUsage().c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  // Desktop shells find the program's menu entry and theme icon by this id, which names the
  // installed desktop entry (data/org.vorkanellipse.VorkanEllipse.desktop).
  platform::Application::SetDesktopFileName("org.vorkanellipse.VorkanEllipse");
  // High-resolution screens need nothing here: the platform lays the window out at the
  // desktop's own scale, fractional ones included, so the layout, its fonts and the chart grow
  // together. Rounding the scale to a whole number would make 150 per cent into 200, and the
  // window (1017 x 697 layout pixels) would no longer fit a 1920 x 1080 screen.
  // The toolkit sees the program's name only: its own options are not the program's.
  int toolkitArgc = 1;
  platform::Application application(toolkitArgc, argv);
  TForm1 Form1(options.teacher);
  Form1.Show();  // in its stored state, maximized
  return application.Run();
}
