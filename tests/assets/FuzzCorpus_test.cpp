// Replays the fuzz corpus (fuzz/corpus/): every file decodes to a sane picture or raises JpegError.
//
// The corpus holds hand-made seeds and the inputs tools/fuzz-intro-decoder found worth keeping,
// among them the inputs of any fault found and fixed. Under ./test --sanitize this replay checks
// the decoder's memory safety on all of them too.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/Pictures.h"

namespace assets {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// What a corpus file's name promises: "valid-WxH-..." decodes to a W x H picture,
// "fatal-..." raises JpegError, any other file (damaged seeds, the fuzzer's finds) may do either.
enum class Expect { Decode, Fail, Either };

Expect ExpectationOf(const std::string& name) {
  if (name.starts_with("valid-")) return Expect::Decode;
  if (name.starts_with("fatal-")) return Expect::Fail;
  return Expect::Either;
}

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(VORKAN_FUZZ_CORPUS_DIR))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectSanePicture(const chart::Picture& picture) {
  EXPECT_GE(picture.Width, 1);
  EXPECT_GE(picture.Height, 1);
  EXPECT_LE(picture.Width, 8192);
  EXPECT_LE(picture.Height, 8192);
  ASSERT_EQ(picture.Pixels.size(), static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
  EXPECT_TRUE(std::all_of(picture.Pixels.begin(), picture.Pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; }))
      << "every pixel is opaque";
}

TEST(FuzzCorpus, EveryFileDecodesOrRaisesJpegError) {
  int valid = 0, fatal = 0;
  for (const fs::path& path : CorpusFiles()) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const Expect expect = ExpectationOf(name);
    valid += expect == Expect::Decode;
    fatal += expect == Expect::Fail;
    try {
      const chart::Picture picture = DecodeJpeg(ReadFile(path));
      if (expect == Expect::Fail) ADD_FAILURE() << "a fatal-* file decoded to " << picture.Width << " x " << picture.Height;
      ExpectSanePicture(picture);
      if (expect == Expect::Decode) {
        int width = 0, height = 0;
        EXPECT_EQ(std::sscanf(name.c_str(), "valid-%dx%d-", &width, &height), 2) << "not named valid-WxH-*";
        EXPECT_EQ(picture.Width, width);
        EXPECT_EQ(picture.Height, height);
      }
    } catch (const JpegError& error) {
      if (expect == Expect::Decode) ADD_FAILURE() << "a valid-* file failed with " << error.what();
      EXPECT_GT(error.MessageNumber(), 0);
      EXPECT_EQ(std::string(error.what()), "JPEG-Fehler #" + std::to_string(error.MessageNumber()));
    } catch (const std::exception& other) {
      ADD_FAILURE() << "DecodeJpeg raised something other than JpegError: " << other.what();
    }
  }
  // Guards against replaying an empty or wrong folder, which would pass without checking anything.
  EXPECT_GT(valid, 0) << "no valid-* seeds in " << VORKAN_FUZZ_CORPUS_DIR;
  EXPECT_GT(fatal, 0) << "no fatal-* seeds in " << VORKAN_FUZZ_CORPUS_DIR;
}

}  // namespace
}  // namespace assets
