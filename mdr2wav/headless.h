#pragma once

#include "melodra/common/editor.h"
#include "melodra/thaalam/settings.h"
#include "melodra/workspace/notationfile.h"

#include <string>

namespace melodra::mdr2wav {

// The document parts of the window as a command line has them: they keep state and show
// nothing. The compile services are the compiler's headless ones.

// Held to 1..100 like the window's box; a new tempo moves the beat spacing with it.
class MemoryTempoBox : public TempoBox {
  public:
    explicit MemoryTempoBox(thaalam::ThaalamSettings& thaalam) : thaalam_(thaalam) {}
    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    int tempo() const;

  private:
    thaalam::ThaalamSettings& thaalam_;
    std::string text_ = "32";
    bool visible_ = true;
};

struct SilentDocumentView : workspace::DocumentView {
    void showSavedState(bool) override {}
    void setCaption(const std::string&) override {}
    void showThaalamType(thaalam::ThaalamType) override {}
    void documentLoaded() override {}
};

struct SilentRecentMenu : workspace::RecentMenu {
    void showRecent(const std::vector<std::string>&) override {}
};

} // namespace melodra::mdr2wav
