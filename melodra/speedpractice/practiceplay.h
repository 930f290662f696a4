#pragma once

#include "melodra/compiler/playdata.h"
#include "melodra/thaalam/settings.h"
#include "speedup.h"

#include <memory>

namespace melodra::speedpractice {

// What the Practice menu asks of every play.
struct PracticeSettings {
    int kalam = 1;
    bool countIn = false;
    bool speedUp = false;
    SpeedUp steps;
};

// One play shaped for practice: the compiled data at its kalam behind the count-in; at each loop
// repeat the music without the count-in, faster by a step while Speed Up Each Loop is on.
class PracticePlay {
  public:
    // Shapes freshly compiled play data; gives the number of count-in blocks put in front.
    int begin(const PracticeSettings& settings, compiler::PlayData& data,
              thaalam::ThaalamSettings& thaalam);
    // A loop repeats: true when the beat spacing changed, so that the beat clock starts again.
    bool repeat(compiler::PlayData& data, thaalam::ThaalamSettings& thaalam);
    // The play is over: the beat spacing is the written one again.
    void end(thaalam::ThaalamSettings& thaalam);

    // The speed of the pass now rendered, in percent of the written tempo.
    int speedPercent() const { return speed_; }

  private:
    PracticeSettings settings_;
    std::unique_ptr<compiler::PlayData> written_; // at its kalam, without the count-in
    float spacing_ = 0;
    bool active_ = false;
    bool countedIn_ = false;
    int repeats_ = 0;
    int speed_ = 100;
};

} // namespace melodra::speedpractice
