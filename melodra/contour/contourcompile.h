#pragma once

#include "contour.h"
#include "melodra/workspace/headless.h"
#include "pitchtrack.h"

#include <optional>
#include <string>
#include <vector>

namespace melodra::contour {

// Compiles a copy of the text for the contour alone: its own messages, an editor in memory and
// its own tempo box and melam controls, so that nothing reaches the window while the user
// types. The scale, sruthi, instrument and thaalam are the window's.
class ContourCompiler {
  public:
    // Messages of the compile go to messages; none are shown without.
    explicit ContourCompiler(Messages* messages = nullptr);

    // The contour of the text; nothing when it does not compile.
    std::optional<Contour> compile(const workspace::Workspace& window, const std::string& text,
                                   const std::string& tempo);

    // The drone's Sa in Hz, and every swara of the melam in three octaves, named as they are
    // written (sA, sa, Sa; ri1 .. ri3, and so on), from the last compile's scale; with
    // everyVariant, every variant of every swara, which a "*" or a melam change may play.
    double saHz() const;
    std::vector<NamedPitch> swaras(bool everyVariant = false) const;
    // The play data of the last compile, with the text start of every block.
    const compiler::PlayData& playData() const { return run_.workspace.data; }

  private:
    workspace::SilentMessages messages_;
    workspace::HeadlessWorkspace run_;
};

} // namespace melodra::contour
