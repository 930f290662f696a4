#include "melambynotes.h"

namespace melodra::scale {

namespace {

constexpr int kRi = 1, kGa = 2, kMa = 3, kDa = 5, kNi = 6;

bool hasOption(const VariantGroup& group, int variant) {
    for (const VariantOption& option : group.options) {
        if (option.variant == variant) {
            return true;
        }
    }
    return false;
}

} // namespace

const std::array<VariantGroup, 5>& variantGroups() {
    static const std::array<VariantGroup, 5> groups = {{
        {kRi, "Rishabham", {{1, "Suddha Ri"}, {2, "ChathuSru Ri"}, {3, "ShadSru Ri"}}},
        {kGa, "Gaandhaaram", {{0, "Suddha Ga"}, {1, "Saadha Ga"}, {2, "Anthara Ga"}}},
        {kMa, "Madhyamam", {{1, "Suddha Ma"}, {2, "Prathi Ma"}}},
        {kDa, "Dhaivatham", {{1, "Suddha Da"}, {2, "ChathuSru Da"}, {3, "ShadSru Da"}}},
        {kNi, "Nishaadham", {{0, "Suddha Ni"}, {1, "Kaisiki iNi"}, {2, "Kaakali NI"}}},
    }};
    return groups;
}

Colour MelamByNotes::background(int swara, int variant) const {
    return selected[swara] == variant ? kSelectedOption : kOtherOption;
}

// ga over ri, ni over da: the upper swara's variant decides which lower variants fit with it.
void MelamByNotes::keepPairAdmissible(int upper, int lower) {
    auto& lowerEnabled = enabled[lower];
    // Upper variant 2 fits with each lower variant, 1 fits with 1 and 2, and 0 fits with 1 alone.
    // So choosing ga 1 while ri is 3 moves ri to 2. Lower variant 1 is never disabled.
    switch (selected[upper]) {
    case 2:
        lowerEnabled[2] = lowerEnabled[3] = true;
        break;
    case 1:
        if (selected[lower] == 3) {
            selected[lower] = 2;
        }
        lowerEnabled[2] = true;
        lowerEnabled[3] = false;
        break;
    default:
        selected[lower] = 1;
        lowerEnabled[2] = lowerEnabled[3] = false;
        break;
    }
}

void MelamByNotes::select(int swara, int variant) {
    selected[swara] = variant;
    if (swara == kGa) {
        keepPairAdmissible(kGa, kRi);
    } else if (swara == kNi) {
        keepPairAdmissible(kNi, kDa);
    }
    if (!suppress) {
        SetMelamFromOptions(parts.melam, *this, parts.labels, parts.messages);
        parts.melamChanged();
    }
    parts.view.showOptions();
    printKeyboard();
}

void MelamByNotes::showVariants(const std::array<int, 7>& swVar) {
    // ApplyVariants passes the state's own swVar. Were the melam derived after each group,
    // ReadVariantsFromOptions would overwrite that array while this loop still reads it.
    suppress = true;
    // Ri comes before ga and da before ni, so the upper swara's correction has the last word on
    // each pair.
    for (const VariantGroup& group : variantGroups()) {
        // A damaged file may name a variant the group lacks: that group keeps its selection.
        if (hasOption(group, swVar[group.swara])) {
            select(group.swara, swVar[group.swara]);
        }
    }
    suppress = false;
}

void MelamByNotes::optionClicked(int swara, int variant) {
    // Only the variant is range-checked; swara must be a valid index of the table.
    if (variant < 0 || variant > 3 || !enabled[swara][variant]) {
        return;
    }
    select(swara, variant);
    if (swara == kGa || swara == kMa || swara == kNi) {
        parts.view.focusEditor();
    }
}

void MelamByNotes::open() {
    remembered = parts.melam.number;
    printKeyboard();
}

void MelamByNotes::cancel() {
    chooseMelam(remembered, parts.melam, *this, parts.labels);
    parts.melamChanged();
}

void MelamByNotes::printKeyboard() {
    printKBD(parts.picture, places, parts.melam.number, parts.messages);
}

void chooseMelam(int n, MelamState& state, VariantControls& controls, MelamLabels& labels) {
    // Set the number first, because each select under ApplyVariants prints the keyboard from it,
    // and melaStr next, because ApplyVariants reads it. The labels are written here since the
    // suppressed select skips them. n must be 1 to 72.
    state.number = n;
    state.melaStr = MelamToVariants(n);
    ApplyVariants(state, controls);
    ShowMelamLabels(state, labels);
}

} // namespace melodra::scale
