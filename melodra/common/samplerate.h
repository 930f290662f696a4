#pragma once

namespace melodra {

// Every sound of the program, played or written, is 16-bit mono at this rate.
inline constexpr int kSampleRate = 11025;

} // namespace melodra
