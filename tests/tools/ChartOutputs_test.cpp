// chart_outputs, which compares the builds, prints and draws exactly what vorkan-chart does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>
#include <sys/wait.h>

#include "Digest.h"

namespace {

std::string BuildDir() {
  const char* dir = std::getenv("VORKAN_BUILD_DIR");
  return dir ? dir : ".";
}

// Standard output of a shell command that must succeed.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot start " << command;
    return out;
  }
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return out;
}

// The pixels of a PNG as the chart holds them, 0xFFRRGGBB, decoded by libpng itself.
std::vector<std::uint32_t> PngPixels(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot decode the PNG: " << image.message;
    return {};
  }
  std::vector<std::uint32_t> pixels(rgb.size() / 3);
  for (std::size_t k = 0; k < pixels.size(); ++k)
    pixels[k] = 0xFF000000u | std::uint32_t{rgb[3 * k]} << 16 | std::uint32_t{rgb[3 * k + 1]} << 8 | rgb[3 * k + 2];
  return pixels;
}

// For each tuple: the document of --json, and for each check state the digests of the chart
// and of the PNG that vorkan-chart writes, in chart_outputs' words.
TEST(ChartOutputs, PrintWhatVorkanChartPrintsAndDraws) {
  const std::string chart = BuildDir() + "/vorkan-chart";
  // The design, the tip's fit, and the ends of every slider.
  const std::vector<std::string> tuples = {"591,270,0,550,0", "591,270,3292,1363,454", "0,10,0,0,-900",
                                           "1000,550,3600,1800,900"};
  std::string input;
  for (const std::string& tuple : tuples) input += tuple + "\n";
  std::istringstream printed(Output("printf '" + input.substr(0, input.size() - 1) + "\\n' | " + BuildDir() +
                                    "/tests/chart_outputs --png-every 1"));

  std::string line;
  for (const std::string& tuple : tuples) {
    SCOPED_TRACE(tuple);
    ASSERT_TRUE(std::getline(printed, line));
    EXPECT_EQ(line, "positions " + tuple);
    std::string json;
    while (std::getline(printed, line)) {
      json += line + "\n";
      if (line == "}") break;
    }
    EXPECT_EQ(json, Output(chart + " --json --positions " + tuple));
    for (const char* model : {"on", "off"})
      for (const char* overlay : {"on", "off"}) {
        const std::string png =
            Output(chart + " --png - --positions " + tuple + " --model " + model + " --overlay " + overlay);
        const std::vector<std::uint32_t> pixels = PngPixels(png);
        ASSERT_TRUE(std::getline(printed, line));
        EXPECT_EQ(line, std::string("model ") + model + " overlay " + overlay + ": chart " +
                            testing_digest::Hex(testing_digest::OfPixels(pixels)) + " png " +
                            std::to_string(png.size()) + " " +
                            testing_digest::Hex(testing_digest::OfBytes(
                                {reinterpret_cast<const std::uint8_t*>(png.data()), png.size()})));
      }
  }
  EXPECT_FALSE(std::getline(printed, line)) << line;
}

}  // namespace
