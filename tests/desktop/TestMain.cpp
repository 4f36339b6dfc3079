// Entry of the high-resolution tests: a 2800 x 2000 offscreen screen scaled by 2 unless told otherwise.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/Application.h"

int main(int argc, char** argv) {
  // Both are read when the application object is built; ctest also runs the tests at 1.5.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", VORKAN_TEST_PLATFORM);
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  testing::InitGoogleTest(&argc, argv);
  platform::Application application(argc, argv);
  return RUN_ALL_TESTS();
}
