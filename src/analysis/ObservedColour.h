// The two observed ellipses of the observed-orbits picture, as the command line names them.
#pragma once

#include <optional>
#include <string>

namespace analysis {

// Blue: Vorkan A, the small ellipse; red: Vorkan B, the large one.
enum class ObservedColour { Blue, Red };

inline const char* ColourName(ObservedColour colour) { return colour == ObservedColour::Blue ? "blue" : "red"; }

inline std::optional<ObservedColour> ColourFromName(const std::string& name) {
  if (name == "blue") return ObservedColour::Blue;
  if (name == "red") return ObservedColour::Red;
  return std::nullopt;
}

}  // namespace analysis
