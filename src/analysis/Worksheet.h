// A task's worksheet: the target picture with its number under it, the answer key, their file names.
#pragma once

#include <string>

#include "chart/ChartBitmap.h"
#include "chart/Picture.h"

namespace analysis {

// The files a worksheet is saved as, in the folder the teacher picks.
std::string WorksheetPictureName(int taskNumber);  // "Aufgabe-12345.png"
std::string AnswerKeyName(int taskNumber);         // "Aufgabe-12345-Loesung.txt"

// "Aufgabe 12345": what the worksheet prints under the picture.
std::string TaskCaption(int taskNumber);

// Below the viewport's 800 x 570, a white band for the caption.
inline constexpr int kWorksheetCaptionBandHeight = 40;

// 800 x (570 + the band): the target picture as the viewport shows it, and under it the task's
// caption, centred, in the caption font. `target` is TargetPicture's for the task's positions.
chart::ChartBitmap WorksheetPicture(int taskNumber, const chart::Picture& target, const chart::Picture& captionFont);

// The answer key in German (UTF-8, lines ending in '\n'): the five values as the edit boxes
// show them with this decimal separator, in the order the window lists them, and the twin
// that is just as right (TaskPositions gives the positions).
std::string AnswerKey(int taskNumber, char decimalSeparator);

}  // namespace analysis
