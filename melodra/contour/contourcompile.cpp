#include "contourcompile.h"

#include "melodra/common/samplerate.h"
#include "melodra/workspace/header.h"
#include "melodra/workspace/headless.h"

#include <array>

namespace melodra::contour {

namespace {

constexpr int kSwaras = 7;
// Pitches are numbered kSwaras * octave + swara from the lower sa, so 7 is sa of octave 1.
constexpr int kMiddleSa = 7;
constexpr std::array<const char*, kSwaras> kNames{"sa", "ri", "ga", "ma", "pa", "da", "ni"};

// Lower octave sA, middle sa, upper Sa, as the notation spells them.
std::string spelled(int swara, int octave) {
    std::string name = kNames[static_cast<std::size_t>(swara)];
    if (octave == 0) {
        name[1] = static_cast<char>(name[1] - 'a' + 'A');
    } else if (octave == 2) {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name;
}

} // namespace

ContourCompiler::ContourCompiler(Messages* messages) : messages_(messages) {}

void ContourCompiler::show(const std::string& message) {
    if (messages_ != nullptr) {
        messages_->show(message);
    }
}

std::optional<Contour> ContourCompiler::compile(const workspace::Workspace& window,
                                                const std::string& text, const std::string& tempo) {
    melam_ = window.melam;
    pitch_ = window.pitch;
    thaalam_ = window.thaalam;
    instru_ = window.instru;
    if (!scale::SetMelamFromVariants(melam_, window.melam.swVar)) {
        show(scale::kMelamSettingError);
    }
    // What plays is what Save Wav would write: the first bytes of the text.
    compiler_.PreparePlay(std::string_view(text).substr(0, workspace::kPlayableBytes), 0);
    compiler::CompileResult result = compiler_.PlayWhole(
        compiler::CompileInput{workspace::holdTempo(tempo, thaalam_), 0, nullptr});
    if (result.changes.tempoText) {
        workspace::holdTempo(*result.changes.tempoText, thaalam_);
    }
    if (result.message && messages_ != nullptr) {
        messages_->show(result.message->text, result.message->title);
    }
    if (result.status != compiler::kCompileDone) {
        return std::nullopt;
    }
    return contourOf(*data_, kSampleRate, thaalam_);
}

double ContourCompiler::saHz() const {
    return scale::notePitch(pitch_, 0, kMiddleSa) / 10.0;
}

std::vector<NamedPitch> ContourCompiler::swaras() const {
    double sa = saHz();
    std::vector<NamedPitch> result;
    for (int octave = 0; octave < 3; ++octave) {
        for (int swara = 0; swara < kSwaras; ++swara) {
            int variant = melam_.swVar[static_cast<std::size_t>(swara)];
            int hz10 = scale::notePitch(pitch_, variant, kSwaras * octave + swara);
            if (hz10 <= 0) {
                continue;
            }
            std::string name = spelled(swara, octave);
            if (swara != 0 && swara != 4) {
                // ga and ni count their variants from 0, the others from 1; the names all
                // count from 1 (ri2, ga3, ma1 ...).
                bool fromZero = swara == 2 || swara == 6;
                name += std::to_string(fromZero ? variant + 1 : variant);
            }
            result.push_back({name, centsAbove(hz10 / 10.0, sa)});
        }
    }
    return result;
}

} // namespace melodra::contour
