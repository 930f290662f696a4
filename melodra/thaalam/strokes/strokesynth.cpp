#include "strokesynth.h"

#include "melodra/common/samplerate.h"

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <fluidsynth.h>

namespace melodra::thaalam {

namespace {

// FluidSynth applies events only between its 64-sample blocks: every stroke is rendered from
// a block boundary, so its note on falls on its first sample.
constexpr int kSynthBlock = 64;
constexpr int kLongestTail = kSampleRate * 2;
// One step of a 16-bit sample; a block whose peak is below this counts as silence.
constexpr float kSilent = 1.0F / 32768.0F;
constexpr std::uint32_t kStatusMask = 0xF0;
constexpr std::uint32_t kProgramChange = 0xC0;
constexpr std::uint32_t kNoteOn = 0x90;
constexpr std::uint32_t kNoteOff = 0x80;
constexpr float kFullScale = 32767.0F;
constexpr int kOctave = 12;

// 1000 becomes 1063 / 64 * 64 = 1024, while 1024 stays as it is.
int roundUpToBlock(int count) {
    return (count + kSynthBlock - 1) / kSynthBlock * kSynthBlock;
}

// FluidSynth reads a soundfont's samples in an OpenMP loop, whose pool of one thread per core
// then spins idle for the rest of the run: a few strokes need one thread. The OpenMP library
// came with FluidSynth, when its build uses one.
void useOneOpenMpThread() {
    void* openMp = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (openMp == nullptr) {
        return;
    }
    using SetThreads = void (*)(int);
    if (auto setThreads = reinterpret_cast<SetThreads>(dlsym(openMp, "omp_set_num_threads"))) {
        setThreads(1);
    }
    dlclose(openMp);
}

} // namespace

const std::vector<std::string>& standardSoundFonts() {
    static const std::vector<std::string> paths{
        "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};
    return paths;
}

struct StrokeSynth::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    // The synth works with the settings object, so it has to go first. The null checks cover a
    // Synth whose setup stopped halfway.
    ~Synth() {
        if (synth != nullptr) {
            delete_fluid_synth(synth);
        }
        if (settings != nullptr) {
            delete_fluid_settings(settings);
        }
    }
};

StrokeSynth::StrokeSynth(std::vector<std::string> soundFonts)
    : soundFonts_(std::move(soundFonts)) {}

// Defined here because unique_ptr can delete a Synth only where that type is complete.
StrokeSynth::~StrokeSynth() = default;

bool StrokeSynth::open() {
    close();
    // The soundfont stays loaded from the first play on, so a play starts at once.
    if (synth_ != nullptr) {
        open_ = true;
        setVolume(volume_);
        return true;
    }
    auto found = std::find_if(soundFonts_.begin(), soundFonts_.end(), [](const std::string& p) {
        std::error_code error;
        return std::filesystem::is_regular_file(p, error);
    });
    if (found == soundFonts_.end()) {
        failure_ = "no General MIDI soundfont was found (install the package timgm6mb-soundfont)";
        return false;
    }
    auto synth = std::make_unique<Synth>();
    synth->settings = new_fluid_settings();
    fluid_settings_setnum(synth->settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(synth->settings, "synth.reverb.active", 0);
    fluid_settings_setint(synth->settings, "synth.chorus.active", 0);
    fluid_settings_setint(synth->settings, "synth.cpu-cores", 1);
    useOneOpenMpThread();
    synth->synth = new_fluid_synth(synth->settings);
    if (synth->synth == nullptr || fluid_synth_sfload(synth->synth, found->c_str(), 1) < 0) {
        failure_ = "the soundfont " + *found + " could not be loaded";
        return false;
    }
    synth_ = std::move(synth);
    failure_.clear();
    open_ = true;
    setVolume(volume_);
    return true;
}

bool StrokeSynth::isOpen() const {
    return synth_ != nullptr;
}

void StrokeSynth::close() {
    synth_.reset();
    sounding_.clear();
    pendingNote_ = -1;
}

void StrokeSynth::setVolume(std::uint32_t volume) {
    volume_ = volume;
    if (synth_ != nullptr) {
        // Only the left channel sets the gain: a low word of 0x8000 gives about 0.5, hence gain
        // 0.4. The right channel is merely kept for volume() to return.
        float left = static_cast<float>(volume & 0xFFFF) / 65535.0F;
        fluid_synth_set_gain(synth_->synth, kFullGain * left);
    }
}

// 0x7F6E90 splits into status 0x90, note 110 and velocity 127. The channel bits are masked off,
// since every stroke plays on channel 0. A note on with velocity 0 means note off in MIDI and
// starts nothing; a second note on before the next mix replaces the first.
void StrokeSynth::shortMessage(std::uint32_t message) {
    std::uint32_t status = message & kStatusMask;
    int first = static_cast<int>((message >> 8) & 0x7F);
    int second = static_cast<int>((message >> 16) & 0x7F);
    if (status == kProgramChange) {
        program_ = first;
    } else if (status == kNoteOn && second > 0) {
        pendingNote_ = first;
        pendingVelocity_ = second;
    }
    // A note off needs no action: the stroke was released where its block ends when the
    // block was mixed, which is the moment the player sends it.
    (void)kNoteOff;
}

void StrokeSynth::renderStroke(int blockLength) {
    fluid_synth_t* synth = synth_->synth;
    fluid_synth_program_change(synth, 0, program_);
    // A soundfont may have no sample this high for the instrument (the small GM font ends at
    // 108): the stroke then sounds an octave lower, rather than not at all.
    int note = pendingNote_;
    fluid_synth_noteon(synth, 0, note, pendingVelocity_);
    // No active voice means the note on found no sample. Note 110 is then tried as 98, 86 and so
    // on; the limit keeps the number from going negative. The note off below must use the note
    // that was reached.
    while (fluid_synth_get_active_voice_count(synth) == 0 && note >= kOctave) {
        note -= kOctave;
        fluid_synth_noteon(synth, 0, note, pendingVelocity_);
    }
    Sounding stroke;
    std::vector<float> right(kSynthBlock);
    // Appends one block to the stroke and returns its peak. The data pointer is fetched after the
    // resize, which may move the buffer. Only the left channel is kept; right is scratch space.
    auto renderBlock = [&] {
        std::size_t at = stroke.samples.size();
        stroke.samples.resize(at + kSynthBlock);
        fluid_synth_write_float(synth, kSynthBlock, stroke.samples.data(), static_cast<int>(at), 1,
                                right.data(), 0, 1);
        float peak = 0;
        for (std::size_t i = at; i < stroke.samples.size(); ++i) {
            peak = std::max(peak, std::fabs(stroke.samples[i]));
        }
        return peak;
    };
    for (int held = 0; held < roundUpToBlock(blockLength); held += kSynthBlock) {
        renderBlock();
    }
    fluid_synth_noteoff(synth, 0, note);
    for (int tail = 0; tail < kLongestTail; tail += kSynthBlock) {
        // Both tests are needed, as a voice can be quiet for one block and still be active.
        if (renderBlock() < kSilent && fluid_synth_get_active_voice_count(synth) == 0) {
            break;
        }
    }
    // Whatever still sounds is cut here, so the next stroke starts from silence.
    fluid_synth_all_sounds_off(synth, 0);
    // The cut takes effect only when the next block is rendered, so one block is rendered and
    // thrown away.
    std::vector<float> flush(kSynthBlock);
    fluid_synth_write_float(synth, kSynthBlock, flush.data(), 0, 1, right.data(), 0, 1);
    sounding_.push_back(std::move(stroke));
    pendingNote_ = -1;
}

void StrokeSynth::mix(std::int16_t* samples, int count) {
    if (!open_) {
        return;
    }
    if (pendingNote_ >= 0) {
        renderStroke(count);
    }
    for (Sounding& s : sounding_) {
        // A stroke with 1500 samples left and a count of 1000 gives 1000 now and 500 in the next
        // call.
        std::size_t n = std::min(static_cast<std::size_t>(count), s.samples.size() - s.position);
        for (std::size_t i = 0; i < n; ++i) {
            float sum = static_cast<float>(samples[i]) + s.samples[s.position + i] * kFullScale;
            // The sum is clipped after each stroke, so the next one adds to a value already in
            // range.
            samples[i] = static_cast<std::int16_t>(std::clamp(sum, -32767.0F, 32767.0F));
        }
        s.position += n;
    }
    std::erase_if(sounding_, [](const Sounding& s) { return s.position >= s.samples.size(); });
}

} // namespace melodra::thaalam
