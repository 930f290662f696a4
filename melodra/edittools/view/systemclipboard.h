#pragma once

#include "melodra/edittools/editcommands.h"

namespace melodra::edittools::view {

// The desktop clipboard. Its text has line feeds only; the editor's text has CR LF.
class SystemClipboard : public Clipboard {
  public:
    std::string text() const override;
    void setText(const std::string& text) override;
};

} // namespace melodra::edittools::view
