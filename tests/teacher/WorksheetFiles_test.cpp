// Saving a worksheet: both files whole, nothing left behind by a failure, the message in German.
#include "teacher/WorksheetFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "analysis/Worksheet.h"
#include "assets/PngEncoder.h"
#include "assets/Pictures.h"

namespace teacher {
namespace {

namespace fs = std::filesystem;

// The task number that every expected name below is built from: the saved files are named after
// it, so 12345 gives "Aufgabe-12345.png" and "Aufgabe-12345-Loesung.txt".
constexpr int kTask = 12345;

// Members are initialised in declaration order, and target reads observed, so observed must stay
// declared before target.
struct Pictures {
  chart::Picture observed = assets::ObservedOrbits();
  chart::Picture font = assets::CaptionFont();
  chart::Picture target = analysis::TargetPicture(analysis::TaskPositions(kTask), observed);
};

// A function-local static is built on its first call and then shared by every test in the process,
// so the pictures are loaded and the target derived only once.
const Pictures& Shared() {
  static const Pictures pictures;
  return pictures;
}

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string rather
// than failing here.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists every entry directly in folder, sorted, so a test compares the folder's whole content and
// notices any leftover file, not just the expected ones.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class WorksheetFilesTest : public testing::Test {
 protected:
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder, which is why pattern is
  // a writable string; each test starts in a fresh, empty folder.
  WorksheetFilesTest() {
    std::string pattern = (fs::temp_directory_path() / "worksheet-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  // remove_all also takes the files and folders a test creates inside.
  ~WorksheetFilesTest() override { fs::remove_all(folder); }

  // The comma passed here is the decimal separator, and the answer key is compared with the same
  // ',' below.
  SavedWorksheet Save(const std::string& where) {
    return SaveWorksheet(where, kTask, Shared().target, Shared().font, ',');
  }

  fs::path folder;
};

TEST_F(WorksheetFilesTest, WritesThePictureAndTheAnswerKeyAndNothingElse) {
  // The folder given with and without a trailing slash must give the same paths, with no doubled
  // separator.
  for (const std::string& where : {folder.string(), folder.string() + "/"}) {
    SCOPED_TRACE(where);
    const SavedWorksheet saved = Save(where);
    EXPECT_EQ(saved.picturePath, (folder / "Aufgabe-12345.png").string());
    EXPECT_EQ(saved.answerKeyPath, (folder / "Aufgabe-12345-Loesung.txt").string());
    // The expected picture is rebuilt and encoded whole, independently of the save, so the saved
    // file must match it byte for byte.
    const chart::ChartBitmap sheet = analysis::WorksheetPicture(kTask, Shared().target, Shared().font);
    const std::vector<std::uint8_t> png = assets::EncodePng(sheet, assets::WholeBitmap(sheet));
    EXPECT_EQ(Contents(saved.picturePath), std::string(png.begin(), png.end()));
    EXPECT_EQ(Contents(saved.answerKeyPath), analysis::AnswerKey(kTask, ','));
    EXPECT_EQ(Names(folder), (std::set<std::string>{"Aufgabe-12345.png", "Aufgabe-12345-Loesung.txt"}));
  }
}

TEST_F(WorksheetFilesTest, AFolderThatCannotTakeThemGetsNoFile) {
  // A file where the folder should be, and a folder that does not exist.
  std::ofstream(folder / "plain") << "x";
  // A regular file standing where the folder should be, and a folder that does not exist: both
  // must fail already at the picture, the first file written.
  for (const fs::path& where : {folder / "plain", folder / "missing"}) {
    SCOPED_TRACE(where.string());
    try {
      Save(where.string());
      ADD_FAILURE() << "saved";
    } catch (const files::WriteError& error) {
      EXPECT_EQ(error.Path(), (where / "Aufgabe-12345.png").string());
      EXPECT_FALSE(error.Reason().empty());
    }
  }
  // Only the placeholder made above is left, so neither failure leaves a partial or temporary
  // file.
  EXPECT_EQ(Names(folder), std::set<std::string>{"plain"});
}

TEST_F(WorksheetFilesTest, AKeyThatCannotBeWrittenTakesTheNewPictureAlong) {
  // A folder in the answer key's place: the picture is written, the key refused.
  fs::create_directory(folder / "Aufgabe-12345-Loesung.txt");
  try {
    Save(folder.string());
    ADD_FAILURE() << "saved";
  } catch (const files::WriteError& error) {
    EXPECT_EQ(error.Path(), (folder / "Aufgabe-12345-Loesung.txt").string());
  }
  // The picture was written before the key was refused and is removed again, leaving only the
  // folder that blocked the key.
  EXPECT_EQ(Names(folder), std::set<std::string>{"Aufgabe-12345-Loesung.txt"});

  // A picture that was there before stays, replaced whole by the new one: the earlier one is
  // gone by then, and a teacher is better served by the new picture than by none.
  std::ofstream(folder / "Aufgabe-12345.png") << "older";
  EXPECT_THROW(Save(folder.string()), files::WriteError);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"Aufgabe-12345.png", "Aufgabe-12345-Loesung.txt"}));
  // Bytes one to three of a PNG signature spell "PNG", so the "older" text was replaced by a whole
  // new PNG rather than kept or truncated.
  EXPECT_EQ(Contents(folder / "Aufgabe-12345.png").substr(1, 3), "PNG");
}

TEST(WorksheetFailureText, SaysWhatWasNotSavedWhereAndWhy) {
  const files::WriteError error("cannot write '/x/Aufgabe-12345.png': No space left on device", "/x/Aufgabe-12345.png",
                                "No space left on device");
  // The heading, a blank line, then the path in German quotation marks and the error's reason as
  // given, untranslated.
  EXPECT_EQ(WorksheetFailureText(error),
            "Das Arbeitsblatt wurde nicht gespeichert.\n\nDie Datei \u201E/x/Aufgabe-12345.png\u201C lie\u00DF sich "
            "nicht schreiben: No space left on device");
  // The saved message names only the two file names, without their folder.
  EXPECT_EQ(WorksheetSavedText(12345), "Gespeichert: Aufgabe-12345.png und Aufgabe-12345-Loesung.txt");
}

}  // namespace
}  // namespace teacher
