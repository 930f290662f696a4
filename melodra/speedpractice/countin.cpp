#include "countin.h"

#include "melodra/common/samplerate.h"

#include <algorithm>
#include <cmath>

namespace melodra::speedpractice {

namespace {

constexpr int kTicksPerSecond = 1600;
constexpr int kValuesPerBlock = 3; // rest head, ticks, block end

// One past the data's end code, or 0 when it has none.
std::size_t usedLength(const compiler::PlayData& data) {
    auto from =
        static_cast<std::size_t>(std::max(0, data.blkDataStart[static_cast<std::size_t>(std::clamp(
                                                 data.blks, 0, compiler::kBlockLimit))]));
    auto end = std::find(data.tdata.begin() +
                             static_cast<std::ptrdiff_t>(std::min(from, data.tdata.size())),
                         data.tdata.end(), compiler::kDataEnd);
    return end == data.tdata.end() ? 0 : static_cast<std::size_t>(end - data.tdata.begin()) + 1;
}

} // namespace

int prependCountIn(compiler::PlayData& data, const thaalam::ThaalamSettings& settings) {
    int blocks = settings.patternLength;
    auto values = static_cast<std::size_t>(kValuesPerBlock) * static_cast<std::size_t>(blocks);
    std::size_t used = usedLength(data);
    // The block tables hold one entry past the last block.
    auto entries = static_cast<std::size_t>(data.blks) + 2;
    if (blocks <= 0 || used == 0 || used + values > data.tdata.size() ||
        entries + static_cast<std::size_t>(blocks) > data.blkDataStart.size()) {
        return 0;
    }
    auto ticks = static_cast<int>(std::llround(static_cast<double>(settings.samplesPerAksharam) *
                                               kTicksPerSecond / kSampleRate));
    auto& tdata = data.tdata;
    std::copy_backward(tdata.begin(), tdata.begin() + static_cast<std::ptrdiff_t>(used),
                       tdata.begin() + static_cast<std::ptrdiff_t>(used + values));
    auto shift = static_cast<std::ptrdiff_t>(blocks);
    auto tableEnd = static_cast<std::ptrdiff_t>(entries);
    std::copy_backward(data.blkDataStart.begin(), data.blkDataStart.begin() + tableEnd,
                       data.blkDataStart.begin() + tableEnd + shift);
    std::copy_backward(data.blkTextStart.begin(), data.blkTextStart.begin() + tableEnd,
                       data.blkTextStart.begin() + tableEnd + shift);
    for (std::size_t b = 0; b < entries; ++b) {
        data.blkDataStart[b + static_cast<std::size_t>(blocks)] += static_cast<int>(values);
    }
    for (int b = 0; b < blocks; ++b) {
        auto at = static_cast<std::size_t>(kValuesPerBlock) * static_cast<std::size_t>(b);
        tdata[at] = compiler::kRestHead;
        tdata[at + 1] = ticks;
        tdata[at + 2] = compiler::kBlockEnd;
        data.blkDataStart[static_cast<std::size_t>(b)] = static_cast<int>(at);
        data.blkTextStart[static_cast<std::size_t>(b)] =
            data.blkTextStart[static_cast<std::size_t>(blocks)];
    }
    data.blks += blocks;
    data.dataLen += static_cast<int>(values);
    return blocks;
}

} // namespace melodra::speedpractice
