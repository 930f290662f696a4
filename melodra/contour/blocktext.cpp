/*
 * Maps editor positions to blocks and back through the table of text starts.
 */
#include "blocktext.h"

#include <algorithm>

namespace melodra::contour {

namespace {

int lastBlock(const compiler::PlayData& data) {
    // The limit leaves room to read the entry at block + 1.
    return std::clamp(data.blks, 0, compiler::kBlockTableSize - 2);
}

} // namespace

int blockAtText(const compiler::PlayData& data, int position) {
    // With starts 1 and 11, position 9 is in block 0 and position 10 in block 1.
    int block = 0;
    // The text starts count from 1.
    while (block < lastBlock(data) &&
           data.blkTextStart[static_cast<std::size_t>(block) + 1] - 1 <= position) {
        ++block;
    }
    return block;
}

int textStartOf(const compiler::PlayData& data, int block) {
    int b = std::clamp(block, 0, lastBlock(data));
    return std::max(data.blkTextStart[static_cast<std::size_t>(b)] - 1, 0);
}

} // namespace melodra::contour
