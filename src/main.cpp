// Program entry: the application object, the main window Form1 and the message loop.
#include "Unit1.h"
#include "platform/Application.h"

int main(int /*argc*/, char** argv) {
  // The program reads no command line: the toolkit sees the program's name only.
  int toolkitArgc = 1;
  platform::Application application(toolkitArgc, argv);
  TForm1 Form1;
  Form1.show();  // in its stored state, maximized
  return application.exec();
}
