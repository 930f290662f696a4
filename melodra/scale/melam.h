#pragma once

#include "melodra/common/messages.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melodra::scale {

inline constexpr int kDefaultMelam = 29;
inline constexpr int kMelamCount = 72;

// The current melam, one instance owned by the main window.
struct MelamState {
    int number = kDefaultMelam;
    std::array<int, 7> swVar{0, 2, 2, 1, 0, 2, 2};
    std::string melaStr = "0221022";
};

std::string MelamToVariants(int melam);
int VariantsToMelam(std::string_view variants); // 0 when the text is no melakarta
const std::vector<std::string>& melamNames();   // entry n-1 is melam n

// Keyboard slots (sa ri ga ma pa da ni upper-Sa) of a melam; "invalid melanum" otherwise.
std::optional<std::array<int, 8>> GetNoteVals(int mnum, Messages& messages);

// The variant selection controls of the melam-by-notes frame.
class VariantControls {
  public:
    virtual ~VariantControls() = default;
    virtual int selectedVariant(int swara) const = 0; // swara 1, 2, 3, 5 or 6
    // Selects without running the controls' melam handling (suppressed around the update).
    virtual void showVariants(const std::array<int, 7>& swVar) = 0;
};

// The melam number label, the melam name label and the status label.
class MelamLabels {
  public:
    virtual ~MelamLabels() = default;
    virtual void setMelamNumber(const std::string& text) = 0;
    virtual void setMelamName(const std::string& text) = 0;
    virtual void setStatus(const std::string& text) = 0;
};

void ApplyVariants(MelamState& state, VariantControls& controls);
void ReadVariantsFromOptions(MelamState& state, const VariantControls& controls);
// The melam of the variants (swaras 1, 2, 3, 5, 6); false when they name none, and the
// number is then the default melam.
bool SetMelamFromVariants(MelamState& state, const std::array<int, 7>& variants);
inline constexpr const char* kMelamSettingError = "Error in melam setting: being set to 29";
void SetMelamFromOptions(MelamState& state, const VariantControls& controls, MelamLabels& labels,
                         Messages& messages);
// The three labels for the state's melam number.
void ShowMelamLabels(const MelamState& state, MelamLabels& labels);

} // namespace melodra::scale
