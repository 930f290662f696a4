#include "melam.h"

#include "melodra/common/listsplit.h"
#include "melodra/common/numbers.h"

#include <array>

namespace melodra::scale {

namespace {

// The digits are ri then ga, or da then ni, and the order gives the pair number. Pairs such as 20
// or 31 are absent because both notes would fall on the same key.
constexpr std::array<const char*, 6> kPairs = {"10", "11", "12", "21", "22", "32"};

// The position in this list is the melam number, so moving or inserting a name renumbers those
// after it.
constexpr const char* kMelamNames =
    "Kanakaangi,Rathnaangi,Gaanamoorthi,Vanaspathi,Maanavathi,Thaanaroopi,Senaavathi,"
    "Hanumatthodi,Dhenuka,Naatakapriya,Kokilapriya,Roopavathi,Gaayakapriya,Vakulaabharanam,"
    "Mayaamaalavagowla,Chakravaaham,Sooryakaantham ,Haatakaambari,Jhankaaradhwani,Natabhairavi,"
    "Keeravaani,Kharaharapriya,Gowrimanohari,Varunapriya,Maararanjani,Chaarukesi,Sarasaangi,"
    "Harikambhoji,Dheerasankaraabharanam,Naagaanandhini,Yaagapriya,Raagavardhani,"
    "Gaangeyabhooshani,Vaagadeeswari,Soolini,Chalanaata,Saalagam,Jalaarnavam,Jhaalavaraali,"
    "Navaneetham,Paavani,Raghupriya,Gavaambhodhi,Bhawapriya,Subhapanthuvaraali,"
    "Shadvidhamaargini,Suvarnaangi,Divyamani,Dhawalaambari,Naamanaaraayani,Kaamavardhani,"
    "Raamapriya,Gamanaasrama,Viswambari,Syaamalaangi,Shanmukhapriya,Simhendhramadhyamam,"
    "Hemavathi,Dharmavathi,Neethimathi,Kaanthaamani,Rishabhapriya,Lathaangi,Vaachaspathi,"
    "Mechakalyaani,Chitraambari,Sucharithra ,Jyothiswaroopini,Dhathuvardhani,Naasikaabhooshani,"
    "Kosalam ,Rasikapriya";

// Pair number 1..6 of two variant digits, 0 when they are no admissible pair.
int pairNumber(std::string_view digits) {
    for (size_t i = 0; i < kPairs.size(); ++i) {
        if (digits == kPairs[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int chakraOf(int melam) {
    // Melams 37 to 72 repeat the six ri-ga pairs of 1 to 36: melam 29 has q = 4 and melam 65 has q
    // = 10, and both give 5.
    int q = (melam - 1) / 6;
    return q < 6 ? q + 1 : q - 5;
}

void variantsFromText(MelamState& state) {
    for (size_t k = 0; k < state.swVar.size(); ++k) {
        // A text shorter than seven digits leaves the remaining variants at 0.
        state.swVar[k] = (k < state.melaStr.size()) ? state.melaStr[k] - '0' : 0;
    }
}

} // namespace

// For melam 29, chakraOf gives 5, hence pair "22"; q = 4 gives ma "1"; and 28 % 6 = 4 gives "22"
// again: "0221022". The number must be 1 to 72, since the table indexes are not checked.
std::string MelamToVariants(int melam) {
    int q = (melam - 1) / 6;
    std::string ma = q < 6 ? "1" : "2";
    return std::string("0") + kPairs[chakraOf(melam) - 1] + ma + "0" + kPairs[(melam - 1) % 6];
}

int VariantsToMelam(std::string_view variants) {
    if (variants.size() < 7) {
        return 0;
    }
    int a = pairNumber(variants.substr(1, 2));
    int b = pairNumber(variants.substr(5, 2));
    if (a == 0 || b == 0) {
        return 0;
    }
    // Reverses MelamToVariants: "0221022" has a = 5 and b = 5, so 0 + 30 + 5 - 6 = 29. A fourth
    // character other than '2' counts as the lower ma.
    return 36 * (variants[3] == '2' ? 1 : 0) + 6 * a + b - 6;
}

const std::vector<std::string>& melamNames() {
    static const std::vector<std::string> names = splitTexts(kMelamNames, ',');
    return names;
}

std::optional<std::array<int, 8>> GetNoteVals(int mnum, Messages& messages) {
    if (mnum < 1 || mnum > 72) {
        messages.show("invalid melanum");
        return std::nullopt;
    }
    std::string variants = MelamToVariants(mnum);
    // Each slot is a fixed offset plus the swara's variant.
    constexpr std::array<int, 7> kOffsets = {0, 0, 4, 6, 9, 9, 13};
    std::array<int, 8> slots{};
    for (int k = 0; k < 7; ++k) {
        // For melam 29, ga has variant 2 and lands in slot 4 + 2 = 6. Ri and ma variants start at
        // 1, so their offsets lie one below their first slot.
        slots[k] = kOffsets[k] + (variants[k] - '0');
    }
    slots[7] = 16;
    return slots;
}

void ApplyVariants(MelamState& state, VariantControls& controls) {
    // melaStr is the source here: swVar is overwritten from it, and the melam number is left
    // alone.
    variantsFromText(state);
    controls.showVariants(state.swVar);
}

void ReadVariantsFromOptions(MelamState& state, const VariantControls& controls) {
    state.melaStr.clear();
    for (int k = 0; k < 7; ++k) {
        // Sa and pa have no option group, so the controls are not asked for them.
        state.swVar[k] = (k == 0 || k == 4) ? 0 : controls.selectedVariant(k);
        state.melaStr += static_cast<char>('0' + state.swVar[k]);
    }
}

void ShowMelamLabels(const MelamState& state, MelamLabels& labels) {
    labels.setMelamNumber(shortestText(state.number));
    // The number must already be 1 to 72, as it indexes the name list directly.
    labels.setMelamName(melamNames()[state.number - 1]);
    labels.setStatus(" Melam " + signedText(state.number));
}

bool SetMelamFromVariants(MelamState& state, const std::array<int, 7>& variants) {
    state.melaStr.clear();
    for (int k = 0; k < 7; ++k) {
        state.swVar[k] = (k == 0 || k == 4) ? 0 : variants[k];
        state.melaStr += static_cast<char>('0' + state.swVar[k]);
    }
    state.number = VariantsToMelam(state.melaStr);
    if (state.number < 1 || state.number > 72) {
        state.number = kDefaultMelam;
        return false;
    }
    return true;
}

void SetMelamFromOptions(MelamState& state, const VariantControls& controls, MelamLabels& labels,
                         Messages& messages) {
    std::array<int, 7> variants{};
    for (int k = 0; k < 7; ++k) {
        variants[k] = (k == 0 || k == 4) ? 0 : controls.selectedVariant(k);
    }
    if (!SetMelamFromVariants(state, variants)) {
        messages.show(kMelamSettingError);
    }
    ShowMelamLabels(state, labels);
}

} // namespace melodra::scale
