// The vorkan-chart program as a user runs it: its output, its exit status, its files.
#include <gtest/gtest.h>

#include <chrono>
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

// ctest runs the cases of this file side by side: each gets a folder of its own.
std::filesystem::path TestDirectory() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("vorkan-chart-test-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs build/vorkan-chart with a shell-quoted argument string.
Result RunChart(const std::string& arguments) {
  const char* buildDir = std::getenv("VORKAN_BUILD_DIR");
  const std::filesystem::path dir = TestDirectory();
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

TEST(VorkanChart, PrintsTheScoreAsOneReadableLine) {
  const Result r = RunChart("--score blue --positions 591,248,3292,1363,454");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // sscanf rather than std::regex: GCC 12 warns inside <regex> under the sanitizers.
  double rmsPixels = 0, rmsArcseconds = 0, maxPixels = 0, maxArcseconds = 0;
  int consumed = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str(), "blue: RMS %lf px (%lf\"), max %lf px (%lf\")\n%n", &rmsPixels, &rmsArcseconds,
                        &maxPixels, &maxArcseconds, &consumed),
            4)
      << r.out;
  EXPECT_EQ(static_cast<std::size_t>(consumed), r.out.size()) << r.out;
  EXPECT_LT(rmsPixels, 0.5);
  EXPECT_NEAR(rmsArcseconds, rmsPixels / 60, 0.0001);
  EXPECT_NEAR(maxArcseconds, maxPixels / 60, 0.0001);
}

TEST(VorkanChart, FitsInUnderTenSecondsAndShowsTheValuesAsTheEditBoxesWould) {
  const auto begin = std::chrono::steady_clock::now();
  const Result r = RunChart("--fit red --decimal-separator .");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_LT(seconds, 10.0);
  int found[5] = {};
  ASSERT_EQ(std::sscanf(r.out.c_str(), "fit to the red ellipse: %d,%d,%d,%d,%d\n", &found[0], &found[1], &found[2],
                        &found[3], &found[4]),
            5)
      << r.out;
  const int expected[] = {591, 502, 1492, 1363, 454};
  for (int k = 0; k < 5; ++k) EXPECT_LE(std::abs(found[k] - expected[k]), 1) << r.out;

  const std::size_t values = r.out.find("\n  eccentricity ");
  ASSERT_NE(values, std::string::npos) << r.out;
  double e = 0, a = 0, periastron = 0, inclination = 0, node = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str() + values,
                        "\n  eccentricity %lf, semi-major axis %lf\", periastron angle %lf\u00b0, inclination %lf\u00b0, "
                        "node angle %lf\u00b0\n",
                        &e, &a, &periastron, &inclination, &node),
            5)
      << r.out;
  EXPECT_NEAR(e, 0.591, 0.0015);
  EXPECT_NEAR(a, 5.02, 0.015);
  EXPECT_NEAR(periastron, 149.2, 0.15);
  EXPECT_NEAR(inclination, 136.3, 0.15);
  EXPECT_NEAR(node, 45.4, 0.15);

  const std::size_t score = r.out.find("\n  red: RMS ");
  ASSERT_NE(score, std::string::npos) << r.out;
  double rms = 1;
  ASSERT_EQ(std::sscanf(r.out.c_str() + score, "\n  red: RMS %lf px", &rms), 1) << r.out;
  EXPECT_LT(rms, 0.5);
  EXPECT_NE(r.out.find("equally good, the picture cannot tell them apart:\n    591,502,2108,437,454"), std::string::npos)
      << r.out;
}

TEST(VorkanChart, JsonCarriesDerivedScoreAndFit) {
  const Result plain = RunChart("--json --positions 591,248,3292,1363,454");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find(R"("derived": {"thieleInnes": {"A": )"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find(R"("focus": {"pixel": [670, 370], "apparentFocus": [)"), std::string::npos);
  EXPECT_EQ(plain.out.find(R"("score")"), std::string::npos);
  EXPECT_EQ(plain.out.find(R"("fit")"), std::string::npos);

  const Result fitted = RunChart("--json --fit blue --score red --positions 585,252,3250,1380,440");
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  EXPECT_EQ(fitted.err, "");
  const char* expected[] = {
      // The output describes the fitted positions, not the start.
      R"("positions": [591, 248, 3292, 1363, 454])",
      R"("texts": ["0,591", "2,48", "329,2", "136,3", "45,4"])",
      R"("score": {"colour": "red", "rms": {"pixels": )",
      R"("fit": {"colour": "blue", "start": [585, 252, 3250, 1380, 440], "positions": [591, 248, 3292, 1363, 454], )"
      R"("texts": ["0,591", "2,48", "329,2", "136,3", "45,4"],)",
      R"("equivalents": [)",
      R"({"positions": [591, 248, 308, 437, 454], "texts": ["0,591", "2,48", "30,8", "43,7", "45,4"], "rms": )",
      R"("samples": [[)",
  };
  for (const char* part : expected) EXPECT_NE(fitted.out.find(part), std::string::npos) << part << "\nin\n" << fitted.out;
}

TEST(VorkanChart, HelpDocumentsScoreFitAndTheDerivedAxes) {
  const Result r = RunChart("--help");
  ASSERT_EQ(r.status, 0);
  for (const char* part : {"--score blue|red", "--fit blue|red", "thieleInnes", "x to the right", "apparentEllipse"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(VorkanChart, RefusesBadInputWithStatusTwoAndNoFile) {
  const std::filesystem::path png = TestDirectory() / "refused.png";
  std::filesystem::remove(png);
  const std::pair<std::string, std::string> cases[] = {
      {"--json --positions 591,270", "vorkan-chart: --positions takes five numbers"},
      {"--png " + png.string() + " --positions 591,270,0,550,9999", "vorkan-chart: the node angle position 9999"},
      {"--png /nonexistent-folder/chart.png", "vorkan-chart: cannot write '/nonexistent-folder/chart.png'"},
      {"--png " + png.string() + " --model maybe", "vorkan-chart: --model takes 'on' or 'off'"},
      {"--png " + png.string() + " --fit purple", "vorkan-chart: --fit takes 'blue' or 'red', not 'purple'"},
      {"--png " + png.string() + " --score", "vorkan-chart: --score needs a value"},
      {"--png " + png.string() + " --fit red --positions 591,502,1492,1363", "vorkan-chart: --positions takes five"},
      {"--score blue --fit blue --fit red", "vorkan-chart: --fit is given more than once"},
      {"", "vorkan-chart: nothing to do"},
      {"--png " + png.string() + " --positions ''", "vorkan-chart: --positions takes five numbers"},
      {"--png " + png.string() + " --positions ,,,,", "vorkan-chart: the eccentricity position is not a whole"},
      {"--png " + png.string() + " --positions 591,270,zero,550,0", "vorkan-chart: the periastron angle position is not"},
      {"--png " + png.string() + " --positions 591,270,0,99999999999999999999,0",
       "vorkan-chart: the inclination position is out of range"},
      {"--png " + png.string() + " --positions 591,270,0,1801,0", "vorkan-chart: the inclination position 1801 is outside"},
      {"--png " + png.string() + " --png " + png.string(), "vorkan-chart: --png is given more than once"},
      {"--png " + png.string() + " --overlay 1", "vorkan-chart: --overlay takes 'on' or 'off'"},
      {"--png " + png.string() + " --decimal-separator ''", "vorkan-chart: --decimal-separator takes one visible"},
      {"--png /etc/passwd/chart.png", "vorkan-chart: cannot write '/etc/passwd/chart.png'"},
      {"--png " + TestDirectory().string(), "vorkan-chart: cannot write '" + TestDirectory().string() + "'"},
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

// A refused run leaves a chart written earlier as it was.
TEST(VorkanChart, KeepsAnEarlierFileWhenARunIsRefused) {
  const std::filesystem::path png = TestDirectory() / "earlier.png";
  std::ofstream(png, std::ios::binary) << "an earlier chart";
  const Result r = RunChart("--png " + png.string() + " --positions 591,270,0,550,901");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadAll(png), "an earlier chart");
}

TEST(VorkanChart, WritesTheChartAsAnRgbPng) {
  const std::filesystem::path png = TestDirectory() / "design.png";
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
