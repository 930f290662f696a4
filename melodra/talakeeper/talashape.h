#pragma once

#include "melodra/thaalam/settings.h"

#include <string>
#include <vector>

namespace melodra::talakeeper {

// What the hand does on one aksharam.
enum class Stroke { Clap, Finger, Wave, Silent };

enum class AngaKind { Laghu, Drutam, Anudrutam, Chapu };

// One anga of the cycle and the strokes of its aksharams; a Chapu cycle is one anga.
struct Anga {
    AngaKind kind = AngaKind::Laghu;
    int firstAksharam = 0;
    std::vector<Stroke> strokes;
};

// The tala as a learner counts it: its name, angas and nadai.
struct TalaShape {
    std::string name; // "Chathusra-jathi Thriputa"
    int jathi = 4;
    int nadai = 4;
    std::vector<Anga> angas;
    int aksharams = 0; // in one cycle

    // The anga an aksharam of the cycle falls in.
    int angaOf(int aksharam) const;
};

// The shape of the tala the settings hold. A beat pattern that is not the expansion of the
// named tala (a hand-made notation file) is shown as it beats, as one cycle of strokes.
TalaShape shapeOf(const thaalam::ThaalamSettings& settings);

// The finger count a laghu's stroke shows: 1 for its clap, then 2 .. jathi.
inline int fingerCount(int strokeInLaghu) {
    return strokeInLaghu + 1;
}

} // namespace melodra::talakeeper
