#include "talashape.h"

#include "melodra/thaalam/patterns.h"

#include <algorithm>
#include <array>

namespace melodra::talakeeper {

namespace {

constexpr std::array<const char*, thaalam::kTalaCount> kTalaNames{
    "Dhruva",       "Matya",       "Roopaka",           "Jampa",      "Thriputa", "Ata", "Eka",
    "Khanda Chapu", "Misra Chapu", "Roopakam (Modern)", "Misra Chapu"};

std::string jathiName(int jathi) {
    switch (jathi) {
    case 3:
        return "Thisra";
    case 4:
        return "Chathusra";
    case 5:
        return "Khanda";
    case 7:
        return "Misra";
    case 9:
        return "Sankeerna";
    default:
        return std::to_string(jathi);
    }
}

bool isChapu(const std::string& entry) {
    return entry.find_first_of("04") != std::string::npos;
}

Stroke strokeOfKind(int kind) {
    switch (kind) {
    case 1:
        return Stroke::Clap;
    case 2:
        return Stroke::Wave;
    default:
        return Stroke::Silent;
    }
}

Anga chapuOf(const std::vector<int>& pattern) {
    Anga anga{AngaKind::Chapu, 0, {}};
    std::transform(pattern.begin(), pattern.end(), std::back_inserter(anga.strokes), strokeOfKind);
    return anga;
}

Anga angaOf(char digit, int jathi, int first) {
    switch (digit) {
    case '1': {
        Anga laghu{AngaKind::Laghu, first, {Stroke::Clap}};
        laghu.strokes.resize(static_cast<std::size_t>(std::max(1, jathi)), Stroke::Finger);
        return laghu;
    }
    case '2':
        return {AngaKind::Drutam, first, {Stroke::Clap, Stroke::Wave}};
    default:
        return {AngaKind::Anudrutam, first, {Stroke::Clap}};
    }
}

} // namespace

int TalaShape::angaOf(int aksharam) const {
    for (std::size_t i = angas.size(); i-- > 0;) {
        if (aksharam >= angas[i].firstAksharam) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

TalaShape shapeOf(const thaalam::ThaalamSettings& settings) {
    TalaShape shape;
    shape.jathi = settings.jathi;
    shape.nadai = std::max(1, settings.nadai);
    int length = std::clamp(settings.patternLength, 0, static_cast<int>(thaalam::kPatternCapacity));
    std::vector<int> pattern(settings.beatPattern.begin(), settings.beatPattern.begin() + length);
    shape.aksharams = length;

    bool named = settings.talaIndex >= 0 && settings.talaIndex < thaalam::kTalaCount;
    std::string entry = named
                            ? thaalam::talaPatterns()[static_cast<std::size_t>(settings.talaIndex)]
                            : std::string();
    if (!named || thaalam::expandPattern(entry, settings.jathi) != pattern) {
        shape.name = "Beat pattern";
        shape.angas.push_back(chapuOf(pattern));
        return shape;
    }
    std::string tala = kTalaNames[static_cast<std::size_t>(settings.talaIndex)];
    if (isChapu(entry)) {
        shape.name = tala;
        shape.angas.push_back(chapuOf(pattern));
        return shape;
    }
    shape.name = settings.talaIndex == 9 ? tala : jathiName(settings.jathi) + "-jathi " + tala;
    int first = 0;
    for (char digit : entry) {
        shape.angas.push_back(angaOf(digit, settings.jathi, first));
        first += static_cast<int>(shape.angas.back().strokes.size());
    }
    return shape;
}

} // namespace melodra::talakeeper
