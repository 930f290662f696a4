#pragma once

#include "melodra/common/messages.h"
#include "settings.h"

#include <array>
#include <functional>
#include <string>

namespace melodra::thaalam {

inline constexpr std::array<int, 5> kJathiValues{3, 4, 5, 7, 9};
inline constexpr int kNamedTalaCount = 7;
inline constexpr int kChapu = kNamedTalaCount; // Chapu shares the group of the seven names
inline constexpr int kRoopaka = 2;
inline constexpr int kThriputa = 4;
inline constexpr int kAta = 5;
inline constexpr int kChathusra = 1;
inline constexpr int kThisra = 0;
inline constexpr int kKhanda = 2;
inline constexpr int kMisra = 3;
inline constexpr int kNadaiOptions = 8;

enum class QuickSelect { Aadhi = 0, ModernRoopakam = 1, Thriputa = 2, Ata = 3 };

// What the Auto Thaalam Settings dialog shows and the rules of its controls. The window binds
// widgets to these fields; every event goes through a method here.
class AutoThaalamDialog {
  public:
    AutoThaalamDialog(ThaalamSettings& settings, Messages& messages,
                      std::function<void()> markModified);

    // Selected option of each group; -1 where none is selected.
    int jathiOption = -1;
    int talaOption = -1; // 0..6 a named tala, kChapu for Chapu
    int quickSelectOption = -1;
    int nadaiOption = -1;
    int durationOption = -1;
    bool chapuEnabled = false;
    bool modernRoopakamChecked = false;
    bool modernRoopakamEnabled = false;
    int beatSlider = 0;
    int countSlider = 0;

    void clickJathi(int option);
    void clickNadai(int option);
    void clickChapu();
    void pressTalaName(int option, bool rightButton);
    void pressQuickSelect(QuickSelect quick, bool rightButton);
    void clickDuration(int option);
    void toggleModernRoopakam(bool checked);
    void ok(double tempo);
    void cancel();

  private:
    void open();
    void selectJathi(int option);
    void selectNadai(int option);
    void selectChapu();
    void selectQuick(QuickSelect quick);
    void applyModernRoopakamRule(bool roopakaWithChathusra);

    ThaalamSettings& settings_;
    Messages& messages_;
    std::function<void()> markModified_;
    int openCountVolume_ = 0;
    int openBeatLength_ = 0;
};

// The message a right mouse press shows on a tala name or a quick selection.
const std::string& talaStructureText(int talaOption);
const std::string& quickSelectStructureText(QuickSelect quick);

} // namespace melodra::thaalam
