#pragma once

#include "filedialog/filechooser.h"
#include "gkdcheck.h"
#include "melodra/common/messages.h"

#include <cstdint>
#include <string>

namespace melodra::ornalint {

// The checker's window as its Open command sees it: a print area, a caption and the error box.
class CheckerView : public PrintArea {
  public:
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setErrorText(const std::string& text) = 0;
};

inline constexpr const char* kCaption = "Check Gamakam Data File";

// File, Open: asks for a gamakam data file, checks it, and shows the counts in the print area
// and the faulty strings in the error box. owner is the window the dialog belongs to.
void openAndCheck(FileChooser& chooser, Messages& messages, CheckerView& view,
                  std::uintptr_t owner);

} // namespace melodra::ornalint
