// The vorkan-chart program as a user runs it: its output, its exit status, its files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs build/vorkan-chart with a shell-quoted argument string.
Result RunChart(const std::string& arguments) {
  const char* buildDir = std::getenv("VORKAN_BUILD_DIR");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vorkan-chart-test";
  std::filesystem::create_directories(dir);
  const std::string command = std::string(buildDir ? buildDir : ".") + "/vorkan-chart " + arguments + " >" +
                              (dir / "out").string() + " 2>" + (dir / "err").string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir / "out"), ReadAll(dir / "err")};
}

TEST(VorkanChart, PrintsTheTipFitAsJson) {
  const Result r = RunChart("--json --positions 591,270,3292,1363,454");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const char* expected[] = {
      R"("positions": [591, 270, 3292, 1363, 454])",
      R"("elements": {"Eccentricity": 0.591, "SemiMajorAxis": 2.7, "SemiMinorAxis": 2.1780132024393244, )"
      R"("PeriastronAngle": -2.6040312439755398, "Inclination": 2.378883770468271, "NodeAngle": 0.7923794804054256})",
      R"("texts": ["0,591", "2,7", "329,2", "136,3", "45,4"])",
      R"("origin": [574, 370])",
      R"("start": [612, 347])",
      R"("apastron": [893, 461])",
      R"("periastron": [612, 347])",
      R"("centre": [753, 404])",
      R"("frame": {"k": 44, "y1": 117, "y2": 623, "corners": [[496, -167], [198, 251], [649, 709], [1071, 416]], )"
      R"("nodes": [[368, 64], [874, 576]]})",
      R"("samples": [[612, 347], )",
  };
  for (const char* part : expected) EXPECT_NE(r.out.find(part), std::string::npos) << part << "\nin\n" << r.out;
}

TEST(VorkanChart, RefusesBadInputWithStatusTwoAndNoFile) {
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "vorkan-chart-test" / "refused.png";
  std::filesystem::remove(png);
  const std::pair<std::string, std::string> cases[] = {
      {"--json --positions 591,270", "vorkan-chart: --positions takes five numbers"},
      {"--png " + png.string() + " --positions 591,270,0,550,9999", "vorkan-chart: the node angle position 9999"},
      {"--png /nonexistent-folder/chart.png", "vorkan-chart: cannot write '/nonexistent-folder/chart.png'"},
      {"--png " + png.string() + " --model maybe", "vorkan-chart: --model takes 'on' or 'off'"},
  };
  for (const auto& [arguments, message] : cases) {
    const Result r = RunChart(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

TEST(VorkanChart, WritesTheChartAsAnRgbPng) {
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "vorkan-chart-test" / "design.png";
  std::filesystem::remove(png);
  const Result r = RunChart("--png " + png.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = ReadAll(png);
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // IHDR: 1040 x 1040, 8 bits, colour type 2 (RGB)
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\x04\x10\0\0\x04\x10", 8));
  EXPECT_EQ(bytes[24], 8);
  EXPECT_EQ(bytes[25], 2);
  for (const auto& entry : std::filesystem::directory_iterator(png.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("design.png."), std::string::npos) << "left behind: " << entry.path();
}

}  // namespace
