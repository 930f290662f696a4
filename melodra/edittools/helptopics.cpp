#include "helptopics.h"

#include <algorithm>
#include <array>

namespace melodra::edittools {

namespace {

struct Rule {
    std::string_view name;
    bool prefix; // the name starts a family of numbered controls ("cmdSwar3" .. "cmdSwar18")
    int topic;
};

// Topics are the sections of the help page: 2 File menu, 3 Lessons, 4 Edit menu, 5 Sruthi,
// 6 Instrument, 7 tempo box, 8 Select Melam, 9 Options, 10 Alternatives, 11 Help menu and
// gamakam pages, 12 Save Wav, 13 Note count, 14 status line and keys, 15 writing notation,
// 16 playing, 17 gamakam marks, 21 Thaalam, 23 Practice menu, 24 tala keeper, 25 drone only and
// drone tuning, 26 kalam, count-in and speed-up, 27 sing along.
constexpr std::array kRules{
    Rule{"picPl", true, 16},
    Rule{"chkLoop", false, 16},
    Rule{"chkHilite", false, 16},
    Rule{"scrVol", false, 16},
    Rule{"cmdAksh", false, 13},
    Rule{"lblAksh", false, 13},
    Rule{"Label1", false, 7},
    Rule{"txtTempo", false, 7},
    Rule{"cmdTone", false, 6},
    Rule{"fraTone", false, 6},
    Rule{"cmdAlternatives", false, 10},
    Rule{"imgOpen", false, 2},
    Rule{"imgSave", false, 2},
    Rule{"imgNew", false, 2},
    Rule{"cmdSwar", true, 15},
    Rule{"cmdSymb", true, 15},
    Rule{"imgDur", true, 15},
    Rule{"lblMelamStatus", false, 8},
    Rule{"lblStatus", false, 14},
    Rule{"fraSelect", false, 8},
    Rule{"lstMelam", false, 8},
    Rule{"lstRNames", false, 8},
    Rule{"fraLessons", false, 3},
    Rule{"fraFont", false, 9},
    Rule{"fraContour", false, 17},
    Rule{"lblWavName", false, 12},
    Rule{"frmFind", false, 4},
    Rule{"frmEcho", false, 9},
    Rule{"frmSrAdj", false, 5},
    Rule{"frmMdrtal", false, 21},
    Rule{"frmManTal", false, 21},
    Rule{"frmGamak", false, 11},
    Rule{"mnuFile", false, 2},
    Rule{"mnuLessons", false, 3},
    Rule{"mnuEdit", false, 4},
    Rule{"mnuSruthi", false, 5},
    Rule{"mnuInstru", false, 6},
    Rule{"mnuThaalam", false, 21},
    Rule{"mnuSelectMelam", false, 8},
    Rule{"mnuOptions", false, 9},
    Rule{"mnuAlternatives", false, 10},
    Rule{"mnuHelp", false, 11},
    Rule{"mnuPractice", false, 23},
    Rule{"dockTalaKeeper", false, 24},
    Rule{"talaKeeperView", false, 24},
    Rule{"mnuDroneTuning", false, 25},
    Rule{"mnuKalam", false, 26},
    Rule{"mnuTalaKeeper", false, 24},
    Rule{"mnuDroneOnly", false, 25},
    Rule{"mnuCountIn", false, 26},
    Rule{"mnuSpeedUp", false, 26},
    Rule{"mnuSingAlong", false, 27},
    Rule{"mnuSingWithMelody", false, 27},
    Rule{"mnuInputDevice", false, 27},
    Rule{"mnuOctaveFold", false, 27},
    Rule{"frmSpeedUp", false, 26},
    Rule{"frmSingReport", false, 27},
    Rule{"frmInputDevice", false, 27},
};

bool isNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::optional<int> helpTopicOf(std::string_view objectName) {
    for (const Rule& rule : kRules) {
        if (rule.prefix
                ? objectName.starts_with(rule.name) && isNumber(objectName.substr(rule.name.size()))
                : objectName == rule.name) {
            return rule.topic;
        }
    }
    return std::nullopt;
}

bool choiceSetsTopic(std::string_view topMenuName) {
    constexpr std::array<std::string_view, 6> kSettingMenus{
        "mnuLessons", "mnuSruthi", "mnuInstru", "mnuSelectMelam", "mnuOptions", "mnuPractice"};
    return std::find(kSettingMenus.begin(), kSettingMenus.end(), topMenuName) !=
           kSettingMenus.end();
}

} // namespace melodra::edittools
