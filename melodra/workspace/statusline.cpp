/*
 * Composes the texts of the status line from plain setting values, without touching a widget.
 * statusCaption finds a name or word for each setting and joins the pieces into two lines;
 * melamStatus makes the short Melam text. Nothing is stored here between calls.
 */
#include "statusline.h"

#include "melodra/common/numbers.h"
#include "melodra/scale/pitch.h"

#include <algorithm>

namespace melodra::workspace {

namespace {

std::string instrumentName(int instru) {
    switch (instru) {
    case 0:
        return "Veena";
    case 1:
        return "Veena 2";
    case 3:
        return "Flute 1";
    case 4:
        return "Flute 2";
    default:
        // A number without a case leaves the place after "Instrument- " blank.
        return "";
    }
}

std::string thaalamName(thaalam::ThaalamType type) {
    switch (type) {
    case thaalam::ThaalamType::None:
        return "None";
    case thaalam::ThaalamType::Manual:
        return "Manual";
    case thaalam::ThaalamType::Auto:
        return "Auto";
    }
    return "";
}

} // namespace

std::string statusCaption(const StatusValues& v) {
    // The lookup below gets an index from kSruthiMin to kSruthiMax; a value outside shows the name
    // of the nearest end.
    int srIdx = std::clamp(v.srIdx, scale::kSruthiMin, scale::kSruthiMax);
    // An echo count of 0 or less reads Off, 1 and above reads ON.
    std::string line1 = std::string(" Sruthi- ") + scale::sruthiEntry(srIdx).shortName +
                        ":  Sruthi Volume- " + signedText(v.srstr) + ":    Instrument- " +
                        instrumentName(v.instru) + ":    Thaalam- " + thaalamName(v.thaalamType) +
                        ":   Echo is- " + (v.echoCount <= 0 ? "Off" : "ON") + " ";
    std::string line2 =
        std::string(v.startAtCursor ? "  Music Start - Cursor Point" : "  Music Start - Normal") +
        (v.returnToInitial ? ":    Return on Stop - Initial Start"
                           : ":    Return on stop - Current Pos.") +
        (v.eqTemp ? ":    Scale - Equally Tempered" : ":    Scale - Natural");
    return line1 + "\r\n" + line2;
}

std::string melamStatus(int melam) {
    return " Melam " + signedText(melam);
}

} // namespace melodra::workspace
