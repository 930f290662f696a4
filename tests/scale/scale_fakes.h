/*
 * Stands in for the screen side of the melam selection, so that its logic can be tested without a
 * window. Each fake implements one interface and keeps what it was told in public members, which
 * tests read and may also preset or reset. Most setters overwrite, so just the last value is left;
 * prints, counters and the log grow with each call.
 */
#pragma once

#include "melodra/scale/keyboard.h"
#include "melodra/scale/melam.h"
#include "melodra/scale/melambynotes.h"
#include "melodra/scale/melamselection.h"

#include <string>
#include <vector>

namespace melodra::scale::testing {

class FakeLabels : public MelamLabels {
  public:
    void setMelamNumber(const std::string& text) override { number = text; }
    void setMelamName(const std::string& text) override { name = text; }
    void setStatus(const std::string& text) override { status = text; }
    std::string number, name, status;
};

// Every character 6 pixels wide, 13 high, on a 96-dpi screen.
class FakeMetrics : public LabelMetrics {
  public:
    int textWidth(const std::string& text) const override {
        return 6 * static_cast<int>(text.size());
    }
    int textHeight() const override { return 13; }
    // 1440 twips to the inch over 96 pixels gives 15.
    double twipsPerPixel() const override { return 15.0; }
};

class FakePicture : public KeyboardPicture {
  public:
    struct Print {
        std::string text;
        LabelPlace place;
        LabelColour colour;
    };
    // Empties the prints but keeps counting, so prints holds just what was drawn since the last
    // clear.
    void clear() override {
        prints.clear();
        ++clears;
    }
    void print(const std::string& text, const LabelPlace& place, LabelColour colour) override {
        prints.push_back({text, place, colour});
    }
    // The labels in drawing order, for tests that do not care about place or colour.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Print& p : prints) {
            result.push_back(p.text);
        }
        return result;
    }
    std::vector<Print> prints;
    int clears = 0;
};

class FakeOptionsView : public VariantOptionsView {
  public:
    void showOptions() override { ++shows; }
    void focusEditor() override { ++editorFocus; }
    int shows = 0;
    int editorFocus = 0;
};

// The lists and the frame as plain flags; calls are logged in order.
class FakeSelectionView : public MelamSelectionView {
  public:
    // Answers from the flag that showMelamList sets, which is what lets a second opening act as a
    // toggle.
    bool melamListShown() const override { return melamList; }
    void showMelamList(bool shown) override { melamList = shown; }
    void selectMelamItem(int index) override { melamItem = index; }
    // Just the two placements go into the log; the other calls overwrite a member, and focus names
    // the last widget that received it.
    void placeMelamList() override { log.push_back("place melam list"); }
    void focusMelamList() override { focus = "melam list"; }
    void setRagaItems(const std::vector<std::string>& items) override { ragaItems = items; }
    void showRagaList(bool shown) override { ragaList = shown; }
    void selectRagaItem(int index) override { ragaItem = index; }
    void focusRagaList() override { focus = "raga list"; }
    void showFrame(bool shown) override { frame = shown; }
    void placeFrame() override { log.push_back("place frame"); }
    void focusEditor() override { focus = "editor"; }

    bool melamList = false, ragaList = false, frame = false;
    // Item 0 is a valid choice, so -1 marks that nothing has been selected yet.
    int melamItem = -1, ragaItem = -1;
    std::vector<std::string> ragaItems;
    std::string focus;
    std::vector<std::string> log;
};

} // namespace melodra::scale::testing
