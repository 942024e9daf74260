#pragma once

namespace lxcad {

// The unit of a drawing's coordinates as handed to the importer.
enum distanceUnit_t : int { distanceMetres = 0, distanceUsSurveyFeet = 1 };

}
