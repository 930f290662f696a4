#pragma once

#include "tonegen/tonegen.h"

#include <array>

namespace melodra::compiler {

// Codes of the play data stream.
inline constexpr int kRestHead = TONEGEN_CODE_REST; // kRestHead + n heads a phrase of n notes
inline constexpr int kBlockEnd = TONEGEN_CODE_BLOCK_END;
inline constexpr int kDataEnd = TONEGEN_CODE_DATA_END;
inline constexpr int kSkip = TONEGEN_CODE_SKIP;
inline constexpr int kPlusMark = TONEGEN_MARK_PLUS;
inline constexpr int kDollarMark = TONEGEN_MARK_DOLLAR;

inline constexpr int kDataSize = 20021;  // tdata[0..20020]
inline constexpr int kDataLimit = 20000; // more values than this end the data
inline constexpr int kBlockTableSize = 1211;
inline constexpr int kBlockLimit = 1200;

// The play data the compiler fills and the players read; one instance, owned by the main window.
struct PlayData {
    std::array<int, kDataSize> tdata{};
    int dataLen = 0;
    int blks = 0; // number of the last block
    std::array<int, kBlockTableSize> blkDataStart{};
    std::array<int, kBlockTableSize> blkTextStart = [] {
        std::array<int, kBlockTableSize> starts{};
        starts[0] = 1;
        return starts;
    }();
    int blkMaxDur = 400; // block length limit in 0.01 s
};

} // namespace melodra::compiler
