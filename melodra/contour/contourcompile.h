#pragma once

#include "contour.h"
#include "melodra/common/messages.h"
#include "melodra/compiler/compiler.h"
#include "melodra/workspace/workspace.h"
#include "pitchtrack.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace melodra::contour {

// Compiles a copy of the text for the contour alone, with a compiler and play data of its own,
// so that nothing reaches the window while the user types. The scale, sruthi, melam,
// instrument and thaalam are copies of the window's.
class ContourCompiler {
  public:
    // Messages of the compile go to messages; none are shown without.
    explicit ContourCompiler(Messages* messages = nullptr);

    // The contour of the text; nothing when it does not compile.
    std::optional<Contour> compile(const workspace::Workspace& window, const std::string& text,
                                   const std::string& tempo);

    // The drone's Sa in Hz, and every swara of the melam in three octaves, named as they are
    // written (sA, sa, Sa; ri1 .. ri3, and so on), from the last compile's scale.
    double saHz() const;
    std::vector<NamedPitch> swaras() const;
    // The play data of the last compile, with the text start of every block.
    const compiler::PlayData& playData() const { return *data_; }

  private:
    void show(const std::string& message);

    Messages* messages_;
    scale::MelamState melam_;
    scale::PitchState pitch_;
    thaalam::ThaalamSettings thaalam_;
    int instru_ = 3;
    int veenaTone_ = 0;
    std::unique_ptr<compiler::PlayData> data_ = std::make_unique<compiler::PlayData>();
    compiler::Compiler compiler_{compiler::ScaleRefs{melam_, pitch_, instru_, veenaTone_}, *data_};
};

} // namespace melodra::contour
