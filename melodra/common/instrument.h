#pragma once

namespace melodra {

// The drone volume (srstr) the mix takes at most, on play and on export.
inline constexpr int kMaxDroneVolume = 20;

// An instrument by its stored number, as the settings file, the menus and the renderer know it.
class Instrument {
  public:
    static constexpr int kVeena = 0;
    static constexpr int kVeena2 = 1;
    static constexpr int kThirdTable = 2;
    static constexpr int kFlute1 = 3;
    static constexpr int kFlute2 = 4;

    constexpr explicit Instrument(int number) : number_(number) {}

    // A stored instrument as a run starts with it: the third table is never started with and
    // reads as Veena.
    static constexpr Instrument fromStored(int stored) {
        return Instrument(stored == kThirdTable ? kVeena : stored);
    }

    constexpr int number() const { return number_; }
    constexpr bool isKnown() const { return number_ >= kVeena && number_ <= kFlute2; }
    constexpr bool isFlute() const { return number_ == kFlute1 || number_ == kFlute2; }
    constexpr bool isVeena() const { return number_ == kVeena || number_ == kVeena2; }

    // The wave table the renderer loads for the instrument.
    constexpr const char* tableFile() const {
        switch (number_) {
        case kThirdTable:
            return "tlpa2.tbn";
        case kFlute1:
            return "flm16.tbn";
        case kFlute2:
            return "flhhm5.tbn";
        default:
            return "vnm16f.tbn";
        }
    }

  private:
    int number_;
};

} // namespace melodra
