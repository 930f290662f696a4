/*
 * Holds the choices of a thaalam settings dialog and turns them into ThaalamSettings. Construction
 * reads the settings into the option fields, the click and press methods change those fields under
 * the rules that tie the groups together, and ok derives the tala index, pattern and sample count
 * from them. A duration click and some jathi choices write to the settings before ok, which is why
 * values from the opening are kept.
 */
#include "autodialog.h"

#include "patterns.h"

#include <algorithm>
#include <utility>

namespace melodra::thaalam {

namespace {

constexpr int kShortBeat = 500;
constexpr int kMediumBeat = 1500;
constexpr int kDurationStep = 1000;
// Tala indexes beyond the seven named ones, 0 to 6. On the dialog both Chapu indexes are the one
// option kChapu, and the jathi tells them apart.
constexpr int kChapuFive = 7;
constexpr int kChapuSeven = 8;
constexpr int kModernRoopakamIndex = 9;

// Options 0, 1 and 2 give 500, 1500 and 2500. open goes the other way by ranges, so a stored 800
// shows as option 1 and ok then stores 1500.
int beatLengthOf(int durationOption) {
    return kDurationStep * durationOption + kShortBeat;
}

// Nadai counts from 1 and options from 0; a stored 0 gives option 0 and a stored 12 gives option
// 7.
int nadaiOptionOf(int nadai) {
    return std::clamp(nadai, 1, kNadaiOptions) - 1;
}

} // namespace

// Takes 0 to 6 only; for kChapu or -1, at throws std::out_of_range.
const std::string& talaStructureText(int talaOption) {
    static const std::array<std::string, kNamedTalaCount> texts{
        "Dhruva Thaalam - Laghu, Dhrutham, Laghu, Laghu",
        "Matya Thaalam - Laghu, Dhrutham, Laghu",
        "Roopaka Thaalam - Dhrutham, Laghu",
        "Jampa Thaalam - Laghu, Anudhrutham, Dhrutham",
        "Thriputa Thaalam - Laghu, Dhrutham, Dhrutham",
        "Ata Thaalam - Laghu, Laghu, Dhrutham, Dhrutham",
        "Eka Thaalam - Laghu (only)"};
    return texts.at(static_cast<std::size_t>(talaOption));
}

const std::string& quickSelectStructureText(QuickSelect quick) {
    static const std::array<std::string, 4> texts{
        "Chathusra Thriputa - Laghu(4), Dhrutham, Dhrutham",
        "Fast Chathusra Roopakam kept as 2 beats and one wave",
        "Thisra Thriputa - Laghu(3), Dhrutham, Dhrutham",
        "Khanda Ata - Laghu(5), Laghu(5), Dhrutham, Dhrutham"};
    return texts.at(static_cast<std::size_t>(quick));
}

AutoThaalamDialog::AutoThaalamDialog(ThaalamSettings& settings, Messages& messages,
                                     std::function<void()> markModified)
    : settings_(settings), messages_(messages), markModified_(std::move(markModified)) {
    open();
}

void AutoThaalamDialog::open() {
    openCountVolume_ = settings_.beatSoundVolumes[2];
    openBeatLength_ = settings_.beatSoundLengths[1];
    beatSlider = settings_.beatSoundVolumes[1];
    countSlider = settings_.beatSoundVolumes[2];
    int length = settings_.beatSoundLengths[1];
    durationOption = (length <= kShortBeat) ? 0 : (length <= kMediumBeat ? 1 : 2);

    modernRoopakamChecked = false;
    // The tala is restored before the jathi because selectJathi looks at talaOption to decide on
    // Chapu and Modern Roopakam.
    if (settings_.talaIndex == kChapuFive || settings_.talaIndex == kChapuSeven) {
        selectChapu();
    } else if (settings_.talaIndex == kModernRoopakamIndex) {
        talaOption = kRoopaka;
        selectJathi(kChathusra);
        modernRoopakamChecked = true;
        modernRoopakamEnabled = true;
    } else if (settings_.talaIndex >= 0 && settings_.talaIndex < kNamedTalaCount) {
        talaOption = settings_.talaIndex;
    }
    auto jathi = std::find(kJathiValues.begin(), kJathiValues.end(), settings_.jathi);
    if (jathi != kJathiValues.end()) {
        selectJathi(static_cast<int>(jathi - kJathiValues.begin()));
    }
    // Comes last so that the stored nadai replaces what selectChapu or selectJathi picked on the
    // way.
    selectNadai(nadaiOptionOf(settings_.nadai));
}

// Chapu is open only to Khanda and Misra (jathi 5 and 7). Any other jathi moves a chosen Chapu to
// Thriputa and brings back the nadai of the named talas: with namedTalaNadai 4, going from jathi 5
// to 4 gives tala option 4 and nadai option 3.
void AutoThaalamDialog::selectJathi(int option) {
    jathiOption = option;
    if (option == kKhanda || option == kMisra) {
        chapuEnabled = true;
    } else {
        chapuEnabled = false;
        if (talaOption == kChapu) {
            talaOption = kThriputa;
            selectNadai(nadaiOptionOf(settings_.namedTalaNadai));
        }
        // Runs for every jathi without Chapu, so a moved count slider returns to its value at
        // opening.
        settings_.beatSoundVolumes[2] = openCountVolume_;
        countSlider = openCountVolume_;
    }
    applyModernRoopakamRule(option == kChathusra && talaOption == kRoopaka);
    markModified_();
}

// Only withdraws the option; callers that want it on set the two flags themselves.
void AutoThaalamDialog::applyModernRoopakamRule(bool roopakaWithChathusra) {
    if (!roopakaWithChathusra) {
        modernRoopakamChecked = false;
        modernRoopakamEnabled = false;
    }
}

void AutoThaalamDialog::selectNadai(int option) {
    nadaiOption = option;
    markModified_();
}

void AutoThaalamDialog::selectChapu() {
    talaOption = kChapu;
    // Option 0 is stored by ok as nadai 1.
    selectNadai(0);
}

void AutoThaalamDialog::clickJathi(int option) {
    selectJathi(option);
}

void AutoThaalamDialog::clickNadai(int option) {
    selectNadai(option);
}

void AutoThaalamDialog::clickChapu() {
    if (chapuEnabled) {
        selectChapu();
    }
}

void AutoThaalamDialog::pressTalaName(int option, bool rightButton) {
    if (rightButton) {
        messages_.show(talaStructureText(option));
    } else {
        talaOption = option;
    }
    bool enable = option == kRoopaka && jathiOption == kChathusra;
    modernRoopakamEnabled = enable;
    applyModernRoopakamRule(enable);
    markModified_();
}

void AutoThaalamDialog::pressQuickSelect(QuickSelect quick, bool rightButton) {
    if (rightButton) {
        messages_.show(quickSelectStructureText(quick));
        // A right press only explains the entry; it changes no selection and does not mark the
        // document modified.
        return;
    }
    selectQuick(quick);
    markModified_();
}

void AutoThaalamDialog::selectQuick(QuickSelect quick) {
    quickSelectOption = static_cast<int>(quick);
    modernRoopakamChecked = false;
    modernRoopakamEnabled = false;
    int named = nadaiOptionOf(settings_.namedTalaNadai);
    switch (quick) {
    case QuickSelect::Aadhi:
        // In each case the tala is set before the jathi; otherwise selectJathi could still see
        // Chapu and take its fallback to Thriputa.
        talaOption = kThriputa;
        selectJathi(kChathusra);
        break;
    case QuickSelect::ModernRoopakam:
        talaOption = kRoopaka;
        selectJathi(kChathusra);
        selectNadai(named);
        // Set after selectJathi, whose rule clears both flags unless it finds Roopaka with
        // Chathusra.
        modernRoopakamChecked = true;
        modernRoopakamEnabled = true;
        break;
    case QuickSelect::Thriputa:
        talaOption = kThriputa;
        selectJathi(kThisra);
        selectNadai(named);
        break;
    case QuickSelect::Ata:
        talaOption = kAta;
        selectJathi(kKhanda);
        break;
    }
}

void AutoThaalamDialog::clickDuration(int option) {
    durationOption = option;
    // Takes effect before ok, so cancel has to put the old length back.
    settings_.beatSoundLengths[1] = beatLengthOf(option);
}

void AutoThaalamDialog::toggleModernRoopakam(bool checked) {
    if (modernRoopakamEnabled) {
        modernRoopakamChecked = checked;
    }
}

void AutoThaalamDialog::ok(double tempo) {
    settings_.namedTalaNadai = std::max(settings_.namedTalaNadai, 1);
    settings_.nadai = std::max(settings_.nadai, 1);
    settings_.beatSoundLengths[1] = beatLengthOf(durationOption);
    settings_.nadai = 1 + nadaiOption;
    // A jathi must be selected by now: with option -1, at throws std::out_of_range.
    settings_.jathi = kJathiValues.at(static_cast<std::size_t>(jathiOption));
    if (talaOption >= 0 && talaOption < kNamedTalaCount) {
        settings_.talaIndex = talaOption;
        // Kept for named talas only. Chapu leaves it alone, so the earlier nadai is still there
        // when the user leaves Chapu.
        settings_.namedTalaNadai = settings_.nadai;
    } else if (talaOption == kChapu) {
        settings_.talaIndex = (settings_.jathi == 5) ? kChapuFive : kChapuSeven;
    }
    // Must follow the choice above: Modern Roopakam is selected as Roopaka, index 2, and becomes 9
    // here.
    if (modernRoopakamChecked) {
        settings_.talaIndex = kModernRoopakamIndex;
        settings_.jathi = 4;
    }
    // Needs the final tala index and jathi, so it comes after every change to them.
    setPattern(settings_, expandPattern(talaPatterns().at(static_cast<std::size_t>(
                                            std::clamp(settings_.talaIndex, 0, kTalaCount - 1))),
                                        settings_.jathi));
    settings_.samplesPerAksharam = samplesPerAksharam(tempo, settings_.nadai);
    settings_.beatSoundVolumes[1] = beatSlider;
    settings_.beatSoundVolumes[2] = countSlider;
}

void AutoThaalamDialog::cancel() {
    settings_.thaalamType = settings_.previousThaalamType;
    // An activeBeatCount of 0 keeps automatic beats silent for the other types.
    if (settings_.thaalamType != ThaalamType::Auto) {
        settings_.activeBeatCount = 0;
    }
    settings_.beatSoundLengths[1] = openBeatLength_;
}

} // namespace melodra::thaalam
