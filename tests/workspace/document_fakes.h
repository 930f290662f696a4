#pragma once

#include "melodra/workspace/notationfile.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace melodra::workspace::testing {

class FakeVariantControls : public scale::VariantControls {
  public:
    int selectedVariant(int swara) const override { return shown[swara]; }
    void showVariants(const std::array<int, 7>& swVar) override { shown = swVar; }
    // These defaults are the digits of code 0221022, the melam found in files saved from an
    // untouched window.
    std::array<int, 7> shown{0, 2, 2, 1, 0, 2, 2};
};

class FakeMelamLabels : public scale::MelamLabels {
  public:
    void setMelamNumber(const std::string& text) override { number = text; }
    void setMelamName(const std::string& text) override { name = text; }
    void setStatus(const std::string& text) override { status = text; }
    std::string number, name, status;
};

class FakeDocumentView : public DocumentView {
  public:
    void showSavedState(bool s) override { saved = s; }
    void setCaption(const std::string& c) override { caption = c; }
    void showThaalamType(thaalam::ThaalamType type) override { checkMarks.push_back(type); }
    void documentLoaded() override { ++loads; }
    bool saved = false;
    std::string caption = "Melodra";
    std::vector<thaalam::ThaalamType> checkMarks;
    int loads = 0;
};

class FakeRecentMenu : public RecentMenu {
  public:
    void showRecent(const std::vector<std::string>& c) override { captions = c; }
    std::vector<std::string> captions;
};

// The main window's share of a document, with fakes for everything it shows.
struct FakeWindow {
    melodra::testing::FakeEditor editor;
    melodra::testing::FakeTempoBox tempoBox;
    melodra::testing::FakeMessages messages;
    FakeVariantControls controls;
    FakeMelamLabels labels;
    FakeDocumentView view;
    FakeRecentMenu recentMenu;
    scale::MelamState melam;
    thaalam::ThaalamSettings thaalam;
    DocumentState document;
    // Declared last because members are built in declaration order, and the file is handed all the
    // others.
    NotationFile file{DocumentParts{editor, tempoBox, messages, controls, labels, view, recentMenu,
                                    melam, thaalam, document}};

    // The options as a melam's code sets them.
    void chooseMelam(const std::string& code) {
        // Turns digits into numbers, so "0321032" gives {0, 3, 2, 1, 0, 3, 2}. The code needs at
        // least seven characters. The melam state is left as it was; saving picks the choice up
        // from the controls.
        for (int k = 0; k < 7; ++k) {
            controls.shown[k] = code[k] - '0';
        }
    }
};

using melodra::testing::TempFolder;

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

} // namespace melodra::workspace::testing
