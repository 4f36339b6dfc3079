// The worksheet's two files, written atomically.
#include "teacher/WorksheetFiles.h"

#include <cerrno>
#include <cstdint>
#include <span>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "analysis/Worksheet.h"
#include "assets/PngEncoder.h"
#include "files/AtomicFile.h"

namespace teacher {

namespace {

// An empty folder leaves the bare name, a path relative to the working directory; a trailing slash
// is not doubled, so "out" and "out/" both give "out/Aufgabe-12345.png".
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// lstat counts a dangling symlink as present. Any error other than ENOENT, such as a denied search
// permission, also counts as present, so in doubt the picture is kept rather than unlinked.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

// The PNG covers the whole sheet bitmap; both file names depend on the task number alone.
WorksheetContents MakeWorksheet(int taskNumber, const chart::Picture& target, const chart::Picture& captionFont,
                                char decimalSeparator) {
  const chart::ChartBitmap sheet = analysis::WorksheetPicture(taskNumber, target, captionFont);
  return {analysis::WorksheetPictureName(taskNumber), assets::EncodePng(sheet, assets::WholeBitmap(sheet)),
          analysis::AnswerKeyName(taskNumber), analysis::AnswerKey(taskNumber, decimalSeparator)};
}

SavedWorksheet SaveWorksheet(const std::string& folder, int taskNumber, const chart::Picture& target,
                             const chart::Picture& captionFont, char decimalSeparator) {
  const WorksheetContents sheet = MakeWorksheet(taskNumber, target, captionFont, decimalSeparator);
  const SavedWorksheet saved{InFolder(folder, sheet.pictureName), InFolder(folder, sheet.answerKeyName)};
  const std::vector<std::uint8_t>& png = sheet.picturePng;
  const std::string& key = sheet.answerKey;

  // This must be asked before the picture is written, because afterwards the path exists either
  // way and the rollback could not tell a new picture from a replaced one.
  const bool pictureWasThere = Exists(saved.picturePath);
  files::ReplaceFileAtomically(saved.picturePath, png);
  try {
    files::ReplaceFileAtomically(saved.answerKeyPath,
                                 std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
  } catch (const files::WriteError&) {
    // Only a picture this call created is removed; one that was already there stays with its new
    // bytes. Only files::WriteError triggers this cleanup, and the same exception is rethrown.
    if (!pictureWasThere) ::unlink(saved.picturePath.c_str());
    throw;
  }
  return saved;
}

std::string WorksheetOfferedText(int taskNumber) {
  return "Zum Herunterladen angeboten: " + analysis::WorksheetPictureName(taskNumber) + " und " +
         analysis::AnswerKeyName(taskNumber);
}

std::string WorksheetFailureText(const files::WriteError& error) {
  return "Das Arbeitsblatt wurde nicht gespeichert.\n\nDie Datei \u201E" + error.Path() +
         "\u201C lie\u00DF sich nicht schreiben: " + error.Reason();
}

std::string WorksheetSavedText(int taskNumber) {
  return "Gespeichert: " + analysis::WorksheetPictureName(taskNumber) + " und " + analysis::AnswerKeyName(taskNumber);
}

}  // namespace teacher
