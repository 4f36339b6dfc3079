// Saving a task's worksheet into a folder: the picture and the answer key, each whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/Picture.h"
#include "files/CheckedWrite.h"

namespace teacher {

struct SavedWorksheet {
  std::string picturePath;    // ".../Aufgabe-12345.png"
  std::string answerKeyPath;  // ".../Aufgabe-12345-Loesung.txt"
};

// A worksheet's two files as they are saved: their names and their bytes.
struct WorksheetContents {
  std::string pictureName;  // "Aufgabe-12345.png"
  std::vector<std::uint8_t> picturePng;
  std::string answerKeyName;  // "Aufgabe-12345-Loesung.txt"
  std::string answerKey;      // UTF-8
};

// The worksheet picture (the target as the viewport shows it, the task number under it) as a
// PNG and the answer key (values with this decimal separator). `target` is TargetPicture's
// picture for the task.
WorksheetContents MakeWorksheet(int taskNumber, const chart::Picture& target, const chart::Picture& captionFont,
                                char decimalSeparator);

// Writes the worksheet picture (the target as the viewport shows it, the task number under
// it) and the answer key (UTF-8, values with this decimal separator) into the folder, each
// through files::ReplaceFileAtomically: a failure leaves no partial or temporary file and
// throws files::WriteError naming the file. The two belong together: should the key fail
// after the picture was written, a picture that was not there before is removed again, so
// that the folder holds both files or neither new one. `target` is TargetPicture's picture
// for the task.
SavedWorksheet SaveWorksheet(const std::string& folder, int taskNumber, const chart::Picture& target,
                             const chart::Picture& captionFont, char decimalSeparator);

// The strip's line where the two files leave as the browser's downloads instead:
// "Zum Herunterladen angeboten: Aufgabe-12345.png und Aufgabe-12345-Loesung.txt".
std::string WorksheetOfferedText(int taskNumber);

// The message box's text for a failed save, in German: what was not saved, which file, and
// the system's reason.
std::string WorksheetFailureText(const files::WriteError& error);

// The strip's line after a save: "Gespeichert: Aufgabe-12345.png und Aufgabe-12345-Loesung.txt".
std::string WorksheetSavedText(int taskNumber);

}  // namespace teacher
