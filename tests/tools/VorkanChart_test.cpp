// The vorkan-chart program as a user runs it: its output, its exit status, its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "analysis/Worksheet.h"
#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/RecordingHost.h"
#include "chart/Viewport.h"

namespace {

// status is the exit code, or -1 when the program did not exit normally, for example when a signal
// killed it; out and err hold everything it wrote to each stream.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// The folder of this test process, removed when it ends (a test process that crashes
// leaves it behind for a look).
class ProcessFolder {
 public:
  // The process id in the name keeps separate test processes on one machine apart.
  ProcessFolder()
      : path_(std::filesystem::temp_directory_path() / ("vorkan-chart-test-" + std::to_string(getpid()))) {}
  // The error_code overload keeps remove_all from throwing out of a destructor; a folder that
  // cannot be removed is simply left.
  ~ProcessFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// ctest runs the cases of this file side by side, and other checkouts on the same machine
// may run them at the same time: each case gets a folder of its own in its process's folder.
std::filesystem::path TestDirectory() {
  // As a function-local static it is created on first use and destroyed at normal exit, which is
  // when the whole folder goes.
  static const ProcessFolder processFolder;
  // Each running test gets a subfolder named after itself. For a parameterised case the name holds
  // a slash, which create_directories turns into a nested folder.
  const std::filesystem::path dir =
      processFolder.Path() / testing::UnitTest::GetInstance()->current_test_info()->name();
  // An existing folder is kept, so later calls in the same test share it and overwrite its out and
  // err files.
  std::filesystem::create_directories(dir);
  return dir;
}

// Binary mode keeps every byte as written. A file that cannot be opened yields an empty string,
// not an error.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs build/vorkan-chart with a shell-quoted argument string.
Result RunChart(const std::string& arguments) {
  // When VORKAN_BUILD_DIR is unset, the program is looked for in the current directory.
  const char* buildDir = std::getenv("VORKAN_BUILD_DIR");
  const std::filesystem::path dir = TestDirectory();
  // The arguments go into the shell command as they are, so callers must quote them themselves,
  // for example '' for an empty argument. Both streams are redirected into files in the test's
  // folder, replacing earlier contents.
  const std::string command = std::string(buildDir ? buildDir : ".") + "/vorkan-chart " + arguments + " >" +
                              (dir / "out").string() + " 2>" + (dir / "err").string();
  // std::system returns a wait status; a shell that cannot find the program exits with 127, which
  // shows up as the status.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir / "out"), ReadAll(dir / "err")};
}

// The same lookup as RunChart, for runs that start the program without a shell.
std::string ChartProgram() {
  const char* buildDir = std::getenv("VORKAN_BUILD_DIR");
  return std::string(buildDir ? buildDir : ".") + "/vorkan-chart";
}

// Runs build/vorkan-chart without a shell, its output in the test's folder. inChild runs in
// the child just before the program starts: limits, signals, another standard output.
Result RunChartArguments(const std::vector<std::string>& arguments, const std::function<void()>& inChild = {}) {
  // All paths and strings are built before fork, so the child only has to open, redirect and exec.
  const std::filesystem::path dir = TestDirectory();
  const std::string out = (dir / "out").string(), err = (dir / "err").string(), program = ChartProgram();
  // argv points into strings that outlive the child's execv. The const_cast only satisfies execv's
  // char* signature, and the list must end in a null pointer.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The files are opened in the child, so the test process's own descriptors stay untouched;
    // O_TRUNC drops what an earlier run left in them.
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Status 126 means the redirection failed before the program ran, and 127 means execv failed.
    // Both are apart from the program's own 1 and 2.
    if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0) _exit(126);
    // After dup2 the originals are closed, so the program inherits these files only as descriptors
    // 1 and 2. An inChild that closes 1 therefore leaves it free for the program's next open.
    close(outFd);
    close(errFd);
    // inChild runs after the redirection, so it can still replace or close standard output, or set
    // limits that execv keeps.
    if (inChild) inChild();
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  // The output files are complete only once the child has ended, so they are read after waitpid.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

// A fresh, empty folder of the test's own.
std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path dir = TestDirectory() / name;
  // Clearing first means files from an earlier run of the same test cannot show up in Entries.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Bad input: status 2, one line on stderr that starts with the message, nothing written.
void ExpectRefused(const std::string& arguments, const std::string& message, const std::filesystem::path& png) {
  const Result r = RunChart(arguments);
  EXPECT_EQ(r.status, 2) << arguments;
  // rfind(message, 0) == 0 tests for a prefix, so a message may give only the start of the line.
  EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
  // Exactly one newline: the refusal is a single line.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.out, "");
  // Callers remove the file beforehand, so its presence can only come from this run.
  EXPECT_FALSE(std::filesystem::exists(png));
}

// Only names, kept sorted by the set, so comparisons ignore the order of the directory listing.
std::set<std::string> Entries(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// libpng's own reading, independent of the program's writing.
RgbImage DecodePng(const std::string& bytes) {
  // libpng's simplified API requires a zeroed png_image with version set before begin_read.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return {};
  }
  // Asking for RGB makes libpng convert whatever is stored into three bytes per pixel, the same
  // layout that ComposedRgb builds.
  image.format = PNG_FORMAT_RGB;
  RgbImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  // PNG_IMAGE_SIZE gives the size for the chosen format; a row stride of 0 below means rows packed
  // without padding.
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  // If the data cannot be read, ADD_FAILURE has already marked the test and the buffer is returned
  // as far as it was filled.
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "PNG data: " << image.message;
    png_image_free(&image);
  }
  return decoded;
}

// The region of the chart that one fresh refresh composes for the controls, as R, G, B bytes.
std::vector<std::uint8_t> ComposedRgb(const model::SliderPositions& positions, bool overlay, int left, int top,
                                      int width, int height) {
  // Only the positions and the overlay check box are set on the host; everything else keeps the
  // host's defaults.
  chart::RecordingHost host;
  host.positions = positions;
  host.overlayChecked = overlay;
  const chart::Picture white = assets::WhiteBackground(), observed = assets::ObservedOrbits();
  chart::Chart chart(host, white, observed);
  // The bitmap is created before RefreshSequence composes into it.
  chart.CreateChartBitmap();
  chart.RefreshSequence();
  std::vector<std::uint8_t> rgb;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and the top
      // byte is dropped. For example, 0x00FF8000 becomes FF, 80, 00, the byte order of an RGB PNG.
      const std::uint32_t pixel = chart.Bitmap().PixelAt(x, y);
      rgb.insert(rgb.end(), {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel)});
    }
  return rgb;
}

// The test looks for fragments rather than the whole output, but each fragment must match exactly,
// including spacing, number form and the comma decimal separator of the texts.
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
  // On a miss, the fragment and the whole output are printed.
  for (const char* part : expected) EXPECT_NE(r.out.find(part), std::string::npos) << part << "\nin\n" << r.out;
}

TEST(VorkanChart, PrintsTheScoreAsOneReadableLine) {
  const Result r = RunChart("--score blue --positions 591,248,3292,1363,454");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // sscanf rather than std::regex: GCC 12 warns inside <regex> under the sanitizers.
  double rmsPixels = 0, rmsArcseconds = 0, maxPixels = 0, maxArcseconds = 0;
  int consumed = 0;
  // %n records how many characters were consumed, so the check below can require the output to be
  // exactly this one line.
  ASSERT_EQ(std::sscanf(r.out.c_str(), "blue: RMS %lf px (%lf\"), max %lf px (%lf\")\n%n", &rmsPixels, &rmsArcseconds,
                        &maxPixels, &maxArcseconds, &consumed),
            4)
      << r.out;
  EXPECT_EQ(static_cast<std::size_t>(consumed), r.out.size()) << r.out;
  EXPECT_LT(rmsPixels, 0.5);
  // The arcseconds are pixels divided by 60 and printed to four decimals, hence the tolerance of
  // 0.0001.
  EXPECT_NEAR(rmsArcseconds, rmsPixels / 60, 0.0001);
  EXPECT_NEAR(maxArcseconds, maxPixels / 60, 0.0001);
}

// steady_clock measures the whole run, including the shell's start, unaffected by changes to the
// system clock.
TEST(VorkanChart, FitsInUnderTenSecondsAndShowsTheValuesAsTheEditBoxesWould) {
  const auto begin = std::chrono::steady_clock::now();
  // With '.' as the separator, sscanf's %lf can read the printed values.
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
  // Each fitted position may lie one step from the expected one.
  for (int k = 0; k < 5; ++k) EXPECT_LE(std::abs(found[k] - expected[k]), 1) << r.out;

  // The element values follow as an indented line.
  const std::size_t values = r.out.find("\n  eccentricity ");
  ASSERT_NE(values, std::string::npos) << r.out;
  double e = 0, a = 0, periastron = 0, inclination = 0, node = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str() + values,
                        "\n  eccentricity %lf, semi-major axis %lf\", periastron angle %lf\u00b0, inclination %lf\u00b0, "
                        "node angle %lf\u00b0\n",
                        &e, &a, &periastron, &inclination, &node),
            5)
      << r.out;
  // The expected values are the positions divided by 1000, 100, 10, 10 and 10. Each tolerance is
  // one position step plus half a printed digit: for e, 0.001 + 0.0005 = 0.0015; for a, 0.01 +
  // 0.005 = 0.015; for the angles, 0.1 + 0.05 = 0.15.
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
  // Besides the fit, the output must list this other tuple, with the same first, second and last
  // positions but other periastron and inclination positions, on an indented line.
  EXPECT_NE(r.out.find("equally good, the picture cannot tell them apart:\n    591,502,2108,437,454"), std::string::npos)
      << r.out;
}

// A plain run carries the derived values and the focus but neither score nor fit.
TEST(VorkanChart, JsonCarriesDerivedScoreAndFit) {
  const Result plain = RunChart("--json --positions 591,248,3292,1363,454");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find(R"("derived": {"thieleInnes": {"A": )"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find(R"("focus": {"pixel": [670, 370], "apparentFocus": [)"), std::string::npos);
  // Searching with the quotes matches only a member named score, not other text that contains the
  // word.
  EXPECT_EQ(plain.out.find(R"("score")"), std::string::npos);
  EXPECT_EQ(plain.out.find(R"("fit")"), std::string::npos);

  // With --fit, the top-level positions and texts are the fitted ones; the start appears only
  // inside fit.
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

// The help text must mention the score and fit options and the derived members and axes of the
// JSON.
TEST(VorkanChart, HelpDocumentsScoreFitAndTheDerivedAxes) {
  const Result r = RunChart("--help");
  ASSERT_EQ(r.status, 0);
  for (const char* part : {"--score blue|red", "--fit blue|red", "thieleInnes", "x to the right", "apparentEllipse"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

// Some messages are cut short on purpose: only their start is checked, so later wording may
// change.
TEST(VorkanChart, RefusesBadInputWithStatusTwoAndNoFile) {
  const std::filesystem::path png = TestDirectory() / "refused.png";
  // Removing the file first keeps one left by an earlier run from failing the existence check.
  std::filesystem::remove(png);
  const std::pair<std::string, std::string> cases[] = {
      {"--json --positions 591,270", "vorkan-chart: --positions takes five numbers"},
      {"--png " + png.string() + " --positions 591,270,0,550,9999", "vorkan-chart: the node angle position 9999"},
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
  };
  // A PNG option comes before the bad argument in most cases, so the check that no file was
  // written means something.
  for (const auto& [arguments, message] : cases) ExpectRefused(arguments, message, png);
}

// A refused run leaves a chart written earlier as it was.
TEST(VorkanChart, KeepsAnEarlierFileWhenARunIsRefused) {
  // The earlier file is not a PNG at all; only its exact bytes matter.
  const std::filesystem::path png = TestDirectory() / "earlier.png";
  // The temporary ofstream is flushed and closed at the end of this statement, before the program
  // runs.
  std::ofstream(png, std::ios::binary) << "an earlier chart";
  // 901 is one beyond the largest node angle position, 900, used by the Largest case.
  const Result r = RunChart("--png " + png.string() + " --positions 591,270,0,550,901");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadAll(png), "an earlier chart");
}

// The check reads the IHDR fields directly from the bytes rather than through a decoder.
TEST(VorkanChart, WritesTheChartAsAnRgbPng) {
  const std::filesystem::path png = TestDirectory() / "design.png";
  std::filesystem::remove(png);
  const Result r = RunChart("--png " + png.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = ReadAll(png);
  // 33 bytes is the 8-byte signature plus the 25-byte IHDR chunk: length 4, type 4, data 13 and
  // CRC 4. So bytes 16 to 25 exist.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // IHDR: 1040 x 1040, 8 bits, colour type 2 (RGB)
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\x04\x10\0\0\x04\x10", 8));
  // After width and height come bit depth at byte 24 and colour type at byte 25.
  EXPECT_EQ(bytes[24], 8);
  EXPECT_EQ(bytes[25], 2);
  // A name starting with design.png. beside the file would be a temporary copy left behind by the
  // write; none may remain.
  for (const auto& entry : std::filesystem::directory_iterator(png.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("design.png."), std::string::npos) << "left behind: " << entry.path();
}

// The PNG holds exactly the chart's pixels, and --viewport exactly the region the window shows.
TEST(VorkanChart, WritesTheChartsPixelsAndWithViewportTheWindowsRegion) {
  // The same positions as on the command lines below, for composing the reference pixels in this
  // process.
  const model::SliderPositions tipFit{591, 270, 3292, 1363, 454};
  const std::filesystem::path dir = FreshFolder("pngs");
  const std::string whole = (dir / "whole.png").string(), viewport = (dir / "viewport.png").string();
  // The whole chart and the viewport come from separate runs with the same positions and the
  // overlay on.
  ASSERT_EQ(RunChartArguments({"--png", whole, "--positions", "591,270,3292,1363,454", "--overlay", "on"}).status, 0);
  const Result r = RunChartArguments({"--viewport", "--png", viewport, "--positions", "591,270,3292,1363,454",
                                      "--overlay", "on"});
  ASSERT_EQ(r.status, 0) << r.err;

  const RgbImage wholeImage = DecodePng(ReadAll(whole));
  ASSERT_EQ(wholeImage.width, chart::kChartWidth);
  ASSERT_EQ(wholeImage.height, chart::kChartHeight);
  // The comparison uses == inside EXPECT_TRUE, so a failure reports a mismatch instead of printing
  // megabytes of bytes.
  EXPECT_TRUE(wholeImage.rgb == ComposedRgb(tipFit, true, 0, 0, chart::kChartWidth, chart::kChartHeight));

  const RgbImage viewportImage = DecodePng(ReadAll(viewport));
  ASSERT_EQ(viewportImage.width, chart::kViewportWidth);
  ASSERT_EQ(viewportImage.height, chart::kViewportHeight);
  // The viewport PNG must equal the region of the same composed chart at the viewport's offset, so
  // --viewport crops and draws nothing else.
  EXPECT_TRUE(viewportImage.rgb == ComposedRgb(tipFit, true, chart::kViewportLeft, chart::kViewportTop,
                                               chart::kViewportWidth, chart::kViewportHeight));
}

TEST(VorkanChart, WritesThePngToStandardOutput) {
  const std::filesystem::path dir = FreshFolder("run");
  // The reference file is written first, then the same run with "-" as the target.
  const Result file = RunChartArguments({"--png", (dir / "sheet.png").string(), "--overlay", "on", "--viewport"});
  ASSERT_EQ(file.status, 0) << file.err;
  const Result piped = RunChartArguments({"--png", "-", "--overlay", "on", "--viewport"},
                                         [&] { (void)chdir(dir.c_str()); });
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.err, "");
  // Standard output must hold exactly the file's bytes, with no text before or after.
  EXPECT_TRUE(piped.out == ReadAll(dir / "sheet.png")) << piped.out.size() << " bytes on standard output";
  EXPECT_EQ(Entries(dir), std::set<std::string>{"sheet.png"});  // no file called "-"
}

// A full disk, without privileges: a file-size limit makes every write beyond 1000 bytes fail.
TEST(VorkanChart, KeepsTheEarlierFileWhenTheDiskFillsUp) {
  const std::filesystem::path dir = FreshFolder("disk");
  const std::string sheet = (dir / "sheet.png").string();
  // The earlier file must be larger than the 1000-byte limit, so the limited run really fails
  // partway through its write.
  ASSERT_EQ(RunChartArguments({"--png", sheet}).status, 0);
  const std::string earlier = ReadAll(sheet);
  ASSERT_GT(earlier.size(), 1000u);

  // The overlay changes the picture, so a file still equal to the earlier one shows that the old
  // content was kept.
  const Result r = RunChartArguments({"--png", sheet, "--overlay", "on"}, [] {
    signal(SIGXFSZ, SIG_IGN);  // write() then fails with EFBIG instead of ending the program
    const rlimit limit{1000, 1000};
    // The limit is set in the child only, and execv keeps it for the program.
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  // Status 1 means the output could not be written; status 2 is kept for refused input.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vorkan-chart: cannot write '" + sheet + "': " + std::strerror(EFBIG) + "\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(ReadAll(sheet) == earlier);
  // No partial or temporary file is left in the folder.
  EXPECT_EQ(Entries(dir), std::set<std::string>{"sheet.png"});
}

// Unmounts at the end of the test, whatever happens.
class TmpfsMount {
 public:
  // errno is saved right after mount, so a skip reports the mount's own error; on success the
  // value is never used.
  explicit TmpfsMount(const std::filesystem::path& dir) : dir_(dir) {
    mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k") == 0;
    error_ = errno;
  }
  ~TmpfsMount() {
    // MNT_DETACH unmounts even while something in the folder is still open.
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  int Error() const { return error_; }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  int error_ = 0;
};

// The same on a real full file system: an 8 KB tmpfs holding a 2 KB filler and the earlier file.
TEST(VorkanChart, KeepsTheEarlierFileOnAFullFileSystem) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::filesystem::path dir = FreshFolder("tmpfs");
  // The mount hides the fresh folder's contents until it is unmounted at the end of the test.
  const TmpfsMount tmpfs(dir);
  if (!tmpfs.Mounted()) GTEST_SKIP() << "mount -t tmpfs refused: " << std::strerror(tmpfs.Error());
  // The filler and the earlier file leave too little room for a chart, so the write must fail with
  // ENOSPC.
  std::ofstream(dir / "filler", std::ios::binary) << std::string(2048, 'f');
  const std::string sheet = (dir / "sheet.png").string();
  std::ofstream(sheet, std::ios::binary) << "an earlier chart";

  const Result r = RunChartArguments({"--png", sheet});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vorkan-chart: cannot write '" + sheet + "': " + std::strerror(ENOSPC) + "\n");
  EXPECT_EQ(ReadAll(sheet), "an earlier chart");
  // The parentheses keep the comma inside the braced list from splitting the macro's arguments.
  EXPECT_EQ(Entries(dir), (std::set<std::string>{"filler", "sheet.png"}));
}

struct SpecialTarget {
  const char* name;
  std::function<bool(const std::string&)> make;  // false: this system does not allow it
  const char* reason;
};

// Only regular files are replaced; a device, a FIFO or a socket stays what it is.
TEST(VorkanChart, RefusesTargetsThatAreNotRegularFiles) {
  const std::filesystem::path dir = FreshFolder("targets");
  // Each target is a name, a way to create that kind of node at the path, and the reason expected
  // after the path in the error line.
  const SpecialTarget targets[] = {
      {"fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }, "not a regular file"},
      {"device",  // as /dev/null: a character device of major 1, minor 3
       [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "not a regular file"},
      {"socket",
       [](const std::string& path) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // sun_path has a fixed size; a path that does not fit with its terminating null cannot be
         // bound, so the case counts as not makeable.
         if (path.size() >= sizeof address.sun_path) return false;
         std::strcpy(address.sun_path, path.c_str());
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         // Binding leaves a socket node in the file system even after the descriptor is closed,
         // and that node is the target.
         const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
         close(fd);
         return bound;
       },
       "not a regular file"},
      {"folder", [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }, std::strerror(EISDIR)},
      {"dangling-link", [](const std::string& path) { return symlink("nowhere.png", path.c_str()) == 0; },
       "a symbolic link to a file that does not exist"},
      {"link-to-fifo",
       [&](const std::string& path) {
         // The link's relative target resolves against the link's own folder, dir.
         return mkfifo((dir / "linked-fifo").c_str(), 0644) == 0 && symlink("linked-fifo", path.c_str()) == 0;
       },
       "a symbolic link to something that is not a regular file"},
  };
  // Each target gets its own trace label, so a failure names which kind of node it was.
  for (const SpecialTarget& target : targets) {
    SCOPED_TRACE(target.name);
    const std::string path = (dir / target.name).string();
    // Making a device needs privileges; a target that cannot be made is reported with errno from
    // the failing call and skipped.
    if (!target.make(path)) {
      std::printf("%s: cannot be made here (%s), not tested\n", target.name, std::strerror(errno));
      continue;
    }
    // lstat examines a symbolic link itself rather than what it points to.
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    // The entries are taken before the run, so any new or temporary file the run creates will
    // show.
    const std::set<std::string> entries = Entries(dir);
    const Result r = RunChartArguments({"--png", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vorkan-chart: cannot write '" + path + "': " + target.reason + "\n");
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    // The same mode, inode and device number show that the same node is still there, unreplaced.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(Entries(dir), entries);
  }
}

// The link stays; the file it points to is replaced, as an editor's save does, with its mode.
TEST(VorkanChart, ReplacesTheFileASymbolicLinkPointsTo) {
  // The link and its target live in separate folders, so a temporary file created beside either
  // one would show up.
  const std::filesystem::path shared = FreshFolder("shared"), mine = FreshFolder("mine");
  const std::filesystem::path sheet = shared / "sheet.png", link = mine / "link.png";
  std::ofstream(sheet, std::ios::binary) << "an earlier chart";
  // 0640 is set explicitly, so the check below shows that the new file takes over the old file's
  // mode.
  std::filesystem::permissions(sheet, std::filesystem::perms(0640));
  // sheet is an absolute path, so the link stores that path, and read_symlink must give it back
  // unchanged.
  std::filesystem::create_symlink(sheet, link);

  const Result r = RunChartArguments({"--png", link.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), sheet);
  // The target now starts with the PNG signature, so it was really rewritten through the link.
  EXPECT_EQ(ReadAll(sheet).substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(std::filesystem::status(sheet).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Entries(shared), std::set<std::string>{"sheet.png"});
  EXPECT_EQ(Entries(mine), std::set<std::string>{"link.png"});
}

// /etc/passwd is a regular file, so a path below it fails with ENOTDIR. The newline in the last
// name appears as backslash-n in the message, which keeps the error on one line.
TEST(VorkanChart, ReportsAFileThatCannotBeWrittenWithStatusOne) {
  const std::filesystem::path dir = FreshFolder("unwritable");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--png", "/nonexistent-folder/chart.png"},
       "cannot write '/nonexistent-folder/chart.png': " + std::string(std::strerror(ENOENT))},
      {{"--png", "/etc/passwd/chart.png"}, "cannot write '/etc/passwd/chart.png': " + std::string(std::strerror(ENOTDIR))},
      {{"--png", dir.string()}, "cannot write '" + dir.string() + "': " + std::strerror(EISDIR)},
      {{"--png", (dir / "missing" / "two\nlines.png").string()},
       "cannot write '" + (dir / "missing").string() + "/two\\nlines.png': " + std::strerror(ENOENT)},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    // None of these runs may write to standard output.
    const Result r = RunChartArguments(arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vorkan-chart: " + message + "\n");
    EXPECT_EQ(r.out, "");
  }
  // No case may leave anything in dir, including the folder named missing.
  EXPECT_EQ(Entries(dir), std::set<std::string>{});
}

struct StandardOutputCase {
  const char* name;
  std::function<void()> redirect;
  const char* reason;
};

// Output that does not arrive is an error: status 1 and one line, never a quiet 0.
TEST(VorkanChart, ReportsStandardOutputThatCannotBeWritten) {
  // /dev/full fails every write with ENOSPC; a closed descriptor 1 fails it with EBADF.
  const StandardOutputCase outputs[] = {
      {"a full device",
       [] {
         const int full = open("/dev/full", O_WRONLY);
         dup2(full, STDOUT_FILENO);
         close(full);
       },
       std::strerror(ENOSPC)},
      {"closed", [] { close(STDOUT_FILENO); }, std::strerror(EBADF)},
  };
  // These are the kinds of run that write to standard output: JSON, the score line, help, a PNG on
  // standard output, and values given in edit-box form.
  const std::vector<std::string> runs[] = {
      {"--json"}, {"--score", "blue"}, {"--help"}, {"--png", "-"}, {"--json", "--eccentricity", "0,6"}};
  for (const StandardOutputCase& output : outputs) {
    for (const std::vector<std::string>& arguments : runs) {
      SCOPED_TRACE(output.name + (": " + testing::PrintToString(arguments)));
      const Result r = RunChartArguments(arguments, output.redirect);
      EXPECT_EQ(r.status, 1);
      // The error line names standard output and ends with the system's text for the error.
      EXPECT_EQ(r.err, std::string("vorkan-chart: cannot write to standard output: ") + output.reason + "\n");
    }
  }

  // With standard output closed, the PNG file may get its descriptor: the text meant for
  // standard output must not land in it.
  const std::filesystem::path dir = FreshFolder("closed");
  // alone is the reference, written with standard output left open.
  const std::string alone = (dir / "alone.png").string(), shared = (dir / "shared.png").string();
  ASSERT_EQ(RunChartArguments({"--png", alone}).status, 0);
  // With descriptor 1 closed, the PNG file opened by the program may get descriptor 1 itself.
  const Result r = RunChartArguments({"--png", shared, "--json"}, [] { close(STDOUT_FILENO); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string("vorkan-chart: cannot write to standard output: ") + std::strerror(EBADF) + "\n");
  // The JSON must not be mixed into the PNG: the file must equal the reference byte for byte.
  EXPECT_TRUE(ReadAll(shared) == ReadAll(alone));
}

// An unexpected failure (here: no memory for the chart) is one line and status 1, not an abort.
TEST(VorkanChart, EndsWithOneLineWhenMemoryRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer the test is skipped before any limit is tried.
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit this test sets";
#endif
  // The smallest address-space limit under which the program starts and prints its help;
  // the chart then needs several megabytes more than that.
  const auto limitTo = [](rlim_t bytes) {
    // Returns a child hook that caps the address space, with the soft and hard limits equal.
    return [bytes] {
      const rlimit limit{bytes, bytes};
      setrlimit(RLIMIT_AS, &limit);
    };
  };
  // rlim_t keeps the product megabytes * kMegabyte from overflowing int at 1024 MB.
  constexpr rlim_t kMegabyte = 1 << 20;
  rlim_t enough = 0;
  // Tries 4 MB, 5 MB and so on up to 1024 MB; the first limit under which --help exits with 0 ends
  // the search.
  for (rlim_t megabytes = 4; megabytes <= 1024 && !enough; ++megabytes)
    if (RunChartArguments({"--help"}, limitTo(megabytes * kMegabyte)).status == 0) enough = megabytes * kMegabyte;
  // If no limit up to 1 GB lets --help run, the search gives no usable limit and the test stops.
  ASSERT_NE(enough, 0u) << "the program did not start under 1 GB of address space";

  const std::filesystem::path dir = FreshFolder("memory");
  // The same limit for a chart run, which needs more memory than that, so the allocation must fail
  // inside the program.
  const Result r = RunChartArguments({"--png", (dir / "sheet.png").string()}, limitTo(enough));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "vorkan-chart: out of memory\n");
  // The failed run leaves no file, not even a partial or temporary one.
  EXPECT_EQ(Entries(dir), std::set<std::string>{});
}

// A teacher types what the pupil's edit boxes show; the program answers as for the positions.
TEST(VorkanChart, TakesTheValuesTheEditBoxesShow) {
  // The edit-box texts use the decimal comma and give node before inclination, so the options are
  // matched by name, not by order.
  const std::vector<std::string> shown = {"--eccentricity", "0,591",         "--semi-major-axis", "2,48",
                                          "--periastron-angle", "329,2", "--node-angle",      "45,4",
                                          "--inclination",      "136,3"};
  const std::filesystem::path dir = FreshFolder("shown");
  // Takes the first list by value and appends the second to it.
  const auto with = [](std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  // Each action pairs a values form with a positions form. Only the PNG action needs a different
  // target for its second run, so both files can be compared.
  const std::pair<std::vector<std::string>, std::vector<std::string>> actions[] = {
      {{"--json"}, {}},
      {{"--score", "blue"}, {}},
      {{"--png", (dir / "shown.png").string()}, {"--png", (dir / "positions.png").string()}},
  };
  for (const auto& [action, positionsAction] : actions) {
    SCOPED_TRACE(testing::PrintToString(action));
    const Result byValues = RunChartArguments(with(action, shown));
    const Result byPositions =
        RunChartArguments(with(positionsAction.empty() ? action : positionsAction, {"--positions", "591,248,3292,1363,454"}));
    ASSERT_EQ(byValues.status, 0) << byValues.err;
    ASSERT_EQ(byPositions.status, 0) << byPositions.err;
    // Standard output must match byte for byte.
    EXPECT_EQ(byValues.out, byPositions.out);
  }
  // Both PNG files must hold the same bytes.
  EXPECT_TRUE(ReadAll(dir / "shown.png") == ReadAll(dir / "positions.png"));

  // They are where the fit starts, over --positions.
  const Result fit = RunChartArguments({"--json", "--fit", "blue", "--positions", "585,252,3250,1380,440",
                                        "--node-angle", "44,5"});
  ASSERT_EQ(fit.status, 0) << fit.err;
  // The node-angle value 44,5 overrides position 440 from --positions, giving 445 in the start.
  EXPECT_NE(fit.out.find(R"("fit": {"colour": "blue", "start": [585, 252, 3250, 1380, 445], )"), std::string::npos)
      << fit.out.substr(0, 2000);
}

// vorkan-chart's JSON, byte for byte as the program printed it when it still wrote its JSON by
// hand. Each tests/tools/chart-json/NAME.json is the standard output of `vorkan-chart ARGUMENTS`
// for the case below, captured once from main at commit 0d1eb19, for example
//   build/vorkan-chart --json --fit blue >tests/tools/chart-json/FitBlue.json
// A difference is a change of the output: fix the program, never these files.
struct JsonCase {
  const char* name;
  std::vector<std::string> arguments;
};

// gtest calls this PrintTo when it prints a case, so failures show the case's name and arguments
// instead of raw bytes.
void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.name << ' ' << testing::PrintToString(c.arguments); }

// Each name is both the test's suffix and the stem of its expected file, so names must be unique
// and use only letters and digits.
const JsonCase kJsonCases[] = {
    {"Design", {"--json"}},
    {"DesignWithPoint", {"--json", "--decimal-separator", "."}},
    {"TipFit", {"--json", "--positions", "591,270,3292,1363,454"}},
    {"ScoreBlue", {"--json", "--score", "blue", "--positions", "591,248,3292,1363,454"}},
    {"ScoreRedWithPoint",
     {"--json", "--score", "red", "--decimal-separator", ".", "--positions", "591,502,1492,1363,454"}},
    {"FitBlue", {"--json", "--fit", "blue"}},
    {"FitRedWithPoint", {"--json", "--fit", "red", "--decimal-separator", "."}},
    {"FitBlueFromAStartScoreRed",
     {"--json", "--fit", "blue", "--score", "red", "--positions", "585,252,3250,1380,440"}},
    // The start leads into a worse valley: the fit carries localMinimum.
    {"FitIntoAWorseValley", {"--json", "--fit", "blue", "--score", "blue", "--positions", "100,100,100,100,-800"}},
    {"Smallest", {"--json", "--positions", "0,10,0,0,-900"}},
    {"Largest", {"--json", "--positions", "1000,550,3600,1800,900"}},
    {"ParabolaEdgeOn", {"--json", "--positions", "1000,10,0,900,0"}},
    {"CircleEdgeOn", {"--json", "--decimal-separator", ".", "--positions", "0,550,1800,900,900"}},
    {"NearlyParabolicScored", {"--json", "--score", "red", "--positions", "999,550,3599,1799,-900"}},
    {"FaceOn", {"--json", "--score", "blue", "--positions", "0,300,0,0,0"}},
    // The check boxes change the chart, not the JSON.
    {"WithTheCheckBoxesTurned",
     {"--json", "--model", "off", "--overlay", "on", "--positions", "591,248,3292,1363,454"}},
    // Random tuples, drawn once within the sliders' ranges.
    {"RandomA", {"--json", "--positions", "485,285,2693,1083,464"}},
    {"RandomB", {"--json", "--score", "blue", "--positions", "358,156,1563,22,-133"}},
    {"RandomC", {"--json", "--score", "red", "--decimal-separator", ".", "--positions", "494,290,2635,1659,42"}},
    {"RandomD", {"--json", "--positions", "707,243,2286,3,454"}},
};

// Where two texts first differ, with the line and a little of each side around it.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  // std::mismatch stops at the end of the shorter text. When one text is a prefix of the other, at
  // is that prefix's length.
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const std::size_t at = static_cast<std::size_t>(a - actual.begin());
  // at never exceeds either length, so from stays within both strings and substr clamps the 80
  // bytes at their ends.
  const std::size_t from = at < 40 ? 0 : at - 40;
  // Line numbers count newlines in the printed text before the difference, starting from 1.
  return "first difference at byte " + std::to_string(at) + ", line " +
         std::to_string(1 + std::count(actual.begin(), a, '\n')) + "\n  printed:  ..." + actual.substr(from, 80) +
         "\n  expected: ..." + expected.substr(from, 80) + "\n(printed " + std::to_string(actual.size()) +
         " bytes, expected " + std::to_string(expected.size()) + ")";
}

class VorkanChartJson : public testing::TestWithParam<JsonCase> {};

// Each instantiated case compares one program run with its stored file.
TEST_P(VorkanChartJson, PrintsByteForByteWhatItPrintedBefore) {
  const JsonCase& c = GetParam();
  // Next to this file: the build compiles it by its absolute path.
  const std::filesystem::path expectedFile =
      std::filesystem::path(__FILE__).parent_path() / "chart-json" / (std::string(c.name) + ".json");
  // A missing expected file fails the case rather than being compared as empty text.
  ASSERT_TRUE(std::filesystem::is_regular_file(expectedFile)) << expectedFile;
  const std::string expected = ReadAll(expectedFile);

  const Result r = RunChartArguments(c.arguments);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // == inside EXPECT_TRUE avoids printing both documents whole; FirstDifference shows only the
  // neighbourhood of the first difference.
  EXPECT_TRUE(r.out == expected) << FirstDifference(r.out, expected);
}

// The generated test name is the case's name; gtest accepts only letters, digits and underscores
// in it.
INSTANTIATE_TEST_SUITE_P(Cases, VorkanChartJson, testing::ValuesIn(kJsonCases),
                         [](const testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.name); });

// --- Exercises: --task N -------------------------------------------------------------------

TEST(VorkanChart, TaskPrintsItsPositionsTwinAndAnswerKey) {
  // Values: task 12345 as the generator gives it on every machine (tests/analysis/Task_test).
  const Result r = RunChart("--task 12345");
  // The task run must exit with 0.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The output is the task line with its positions and twin, a blank line, then the answer key
  // exactly as AnswerKey writes it with a comma.
  EXPECT_EQ(r.out, "task 12345: 251,244,2208,222,-52 (twin 251,244,1392,1578,-52)\n\n" + analysis::AnswerKey(12345, ','));
  const Result point = RunChart("--task 12345 --decimal-separator .");
  ASSERT_EQ(point.status, 0) << point.err;
  // With '.' as the separator, the answer key's values switch to a decimal point.
  EXPECT_NE(point.out.find("Exzentrizit\u00E4t e             0.251\n"), std::string::npos) << point.out;
}

TEST(VorkanChart, TaskWritesTheWorksheetTheWindowSaves) {
  const std::filesystem::path dir = FreshFolder("sheet");
  // The target name comes from WorksheetPictureName, and the Entries check below pins it to
  // Aufgabe-54321.png.
  const std::string file = (dir / analysis::WorksheetPictureName(54321)).string();
  const Result r = RunChartArguments({"--task", "54321", "--png", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("task 54321: ", 0), 0u) << r.out;

  // The reference is built in this process from the same task positions, observed orbits and
  // caption font.
  const chart::Picture target =
      analysis::TargetPicture(analysis::TaskPositions(54321), assets::ObservedOrbits());
  const chart::ChartBitmap sheet = analysis::WorksheetPicture(54321, target, assets::CaptionFont());
  const RgbImage image = DecodePng(ReadAll(file));
  ASSERT_EQ(image.width, sheet.Width());
  ASSERT_EQ(image.height, sheet.Height());
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      const std::uint32_t pixel = sheet.PixelAt(x, y);
      rgb.insert(rgb.end(), {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel)});
    }
  // The PNG must hold exactly the worksheet's pixels, after the same RGB conversion that
  // ComposedRgb uses.
  EXPECT_TRUE(image.rgb == rgb);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"Aufgabe-54321.png"});

  // On standard output the PNG stands alone.
  const Result piped = RunChartArguments({"--task", "54321", "--png", "-"});
  ASSERT_EQ(piped.status, 0) << piped.err;
  // Written to standard output, the worksheet carries no task line before it, unlike the file run
  // above.
  EXPECT_TRUE(piped.out == ReadAll(file));
}

TEST(VorkanChart, TaskJsonDescribesItsPositionsAndNamesTheTask) {
  const Result task = RunChart("--task 12345 --json");
  ASSERT_EQ(task.status, 0) << task.err;
  // The member must match exactly, including its two-space indent, the trailing comma and the
  // newline.
  const std::string member = "  \"task\": {\"number\": 12345, \"twin\": [251, 244, 1392, 1578, -52]},\n";
  const std::size_t at = task.out.find(member);
  ASSERT_NE(at, std::string::npos) << task.out.substr(0, 400);
  // Without its "task" member, the document is that of the positions themselves.
  const Result positions = RunChart("--json --positions 251,244,2208,222,-52");
  ASSERT_EQ(positions.status, 0) << positions.err;
  // Cutting out the task member must leave exactly the document that --positions prints for the
  // same positions.
  EXPECT_TRUE(task.out.substr(0, at) + task.out.substr(at + member.size()) == positions.out);
}

TEST(VorkanChart, RefusesTasksThatAreNotOneWithStatusTwoAndNoFile) {
  const std::filesystem::path png = TestDirectory() / "refused.png";
  std::filesystem::remove(png);
  const std::string out = " --png " + png.string();
  // The number must be exactly five digits from 10000 to 99999, so 09999 is refused although it
  // has five characters. --task rules out other ways of setting the positions, fit and score, and
  // the chart options.
  const std::pair<std::string, std::string> cases[] = {
      {"--task 1234" + out, "vorkan-chart: --task takes a task number of five digits, 10000 .. 99999, not '1234'"},
      {"--task 100000" + out, "vorkan-chart: --task takes a task number of five digits"},
      {"--task 09999" + out, "vorkan-chart: --task takes a task number of five digits"},
      {"--task 1234x" + out, "vorkan-chart: --task takes a task number of five digits"},
      {"--task", "vorkan-chart: --task needs a value"},
      {"--task 12345 --task 12346", "vorkan-chart: --task is given more than once"},
      {"--task 12345 --positions 591,270,0,550,0" + out, "vorkan-chart: --task sets the positions"},
      {"--task 12345 --eccentricity 0,5" + out, "vorkan-chart: --task sets the positions"},
      {"--task 12345 --fit blue" + out, "vorkan-chart: --task is an exercise of its own"},
      {"--task 12345 --score red" + out, "vorkan-chart: --task is an exercise of its own"},
      {"--task 12345 --viewport" + out, "vorkan-chart: --task writes the worksheet with --png"},
      {"--task 12345 --overlay on" + out, "vorkan-chart: --task writes the worksheet with --png"},
      {"--task 12345 --model off" + out, "vorkan-chart: --task writes the worksheet with --png"},
  };
  // Every case must exit with 2, write one line and leave no PNG.
  for (const auto& [arguments, message] : cases) ExpectRefused(arguments, message, png);
  // The help text must document --task N.
  EXPECT_NE(RunChart("--help").out.find("--task N"), std::string::npos);
}

}  // namespace
