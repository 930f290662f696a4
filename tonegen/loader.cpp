#include "tonegen/beats.h"
#include "tonegen/echo.h"
#include "tonegen/messages.h"
#include "tonegen/regularfile.h"
#include "tonegen/stagerun.h"
#include "tonegen/tonegen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tonegen {
namespace {

constexpr long droneHeaderBytes = TONEGEN_WAV_HEADER_BYTES;
constexpr long droneMinimumBytes = 1000;

class File {
  public:
    explicit File(const char* path) {
        int fd = openRegularFile(path);
        file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
        if (fd >= 0 && file == nullptr) {
            ::close(fd);
        }
    }
    ~File() {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    explicit operator bool() const { return file != nullptr; }
    std::FILE* get() const { return file; }

  private:
    std::FILE* file = nullptr;
};

// Reads one little-endian 16-bit word; false when the file has ended.
bool readWord(std::FILE* file, uint16_t& word) {
    unsigned char bytes[2];
    if (std::fread(bytes, 1, 2, file) != 2) {
        return false;
    }
    // The low byte comes first: bytes 52 and 18 give 52 + 256 * 18 = 4660.
    word = static_cast<uint16_t>(bytes[0] + 256 * bytes[1]);
    return true;
}

long dataBytesAfterHeader(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    long length = std::ftell(file);
    // A file shorter than the header gives a negative count, which the caller's minimum rejects
    // too. The stream is left at its end, so readDrone has to seek before it reads.
    return length < 0 ? -1 : length - droneHeaderBytes;
}

// Copies at most the caller's buffer capacity of drone data; returns the bytes counted, or -1
// when they cannot all be read.
long readDrone(std::FILE* file, long dataBytes, unsigned char* buffer, int32_t debugLevel) {
    // A longer drone is cut to the buffer's capacity without an error. The caller has already
    // ruled out negative counts, which would turn huge in the cast to size_t below.
    long wanted = std::min<long>(dataBytes, TONEGEN_DRONE_BUF_BYTES);
    if (std::fseek(file, droneHeaderBytes, SEEK_SET) != 0) {
        return -1;
    }
    long read = static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(wanted), file));
    if (debugLevel != 0) {
        // The debug level also picks the bytes shown: level 1 prints positions 2 to 5, as far as
        // they were read.
        for (long position = debugLevel + 1L; position < debugLevel + 5L; ++position) {
            if (position >= 0 && position < read) {
                showMessage("", "srpos %ld,SRDAT %u", position, buffer[position]);
            }
        }
    }
    return read == wanted ? wanted : -1;
}

// Only a regular file is opened as the drone: opening a FIFO or a device would block or never
// end, and a directory opens but holds no data.
int32_t checkDroneFile(const char* path) {
    struct stat named {};
    if (path == nullptr || ::stat(path, &named) != 0) {
        return TONEGEN_ERR_DRONE_OPEN;
    }
    return S_ISREG(named.st_mode) ? TONEGEN_OK : TONEGEN_ERR_DRONE_READ;
}

int32_t readStageCount(std::FILE* file) {
    uint16_t stages;
    if (!readWord(file, stages)) {
        return TONEGEN_ERR_TABLE_SHORT;
    }
    // The oscillator blends each stage with the next one, so it needs at least two. The shared
    // count changes only after this check passes.
    if (stages < 2 || stages > TONEGEN_STAGES) {
        showMessage("", "numtb %d", stages);
        return stages < 2 ? TONEGEN_ERR_STAGES_LOW : TONEGEN_ERR_STAGES_HIGH;
    }
    numtb = stages;
    return TONEGEN_OK;
}

// Reads each waveform's period length and stage rows straight into the store.
int32_t readWaveforms(std::FILE* file, int32_t instru, int32_t debugLevel) {
    int32_t waveform = 0;
    int32_t sample = 0;
    int32_t stage = 0;
    for (waveform = 0; waveform < freqdim[instru]; ++waveform) {
        uint16_t period;
        if (!readWord(file, period)) {
            return TONEGEN_ERR_TABLE_SHORT;
        }
        // Checked before any sample is stored, because the period bounds the last index into the
        // row. A period of 0 passes, has no samples, and plays as silence.
        if (period > TONEGEN_PERIOD_MAX) {
            return TONEGEN_ERR_PERIOD;
        }
        tblsize[waveform] = period;
        for (stage = 0; stage < numtb; ++stage) {
            for (sample = 0; sample < period; ++sample) {
                uint16_t word;
                if (!readWord(file, word)) {
                    return TONEGEN_ERR_TABLE_SHORT;
                }
                // Words from 32768 up become negative samples: 65535 is stored as -1.
                wtb[waveform][stage][sample] = static_cast<int16_t>(word);
            }
        }
    }
    if (debugLevel != 0) {
        showMessage("", "m %d, k %d, j%d", waveform, sample, stage);
    }
    return TONEGEN_OK;
}

} // namespace
} // namespace tonegen

extern "C" int32_t rdtbsrbn16(const char* tableFile, const char* srfile, void* srBuf,
                              int32_t instru, int32_t debugLevel) {
    using namespace tonegen;
    std::memset(tailbuf, 0, sizeof tailbuf);
    tailLength = 0;
    forgetBeatFileCheck();
    if (instru < 0 || instru >= TONEGEN_INSTRUMENTS || srBuf == nullptr) {
        return TONEGEN_ERR_ARGUMENT;
    }
    File table(tableFile);
    if (!table) {
        return TONEGEN_ERR_TABLE_OPEN;
    }
    long droneBytes;
    {
        int32_t kind = checkDroneFile(srfile);
        if (kind != TONEGEN_OK) {
            return kind;
        }
        File drone(srfile);
        if (!drone) {
            return TONEGEN_ERR_DRONE_OPEN;
        }
        droneBytes = dataBytesAfterHeader(drone.get());
        if (debugLevel != 0) {
            showMessage("", "srlen %ld", droneBytes);
        }
        if (droneBytes < droneMinimumBytes) {
            showMessage(" ", "SrFile Err,");
            return TONEGEN_ERR_DRONE_SHORT;
        }
        droneBytes =
            readDrone(drone.get(), droneBytes, static_cast<unsigned char*>(srBuf), debugLevel);
        if (droneBytes < 0) {
            return TONEGEN_ERR_DRONE_READ;
        }
    }
    srlen = static_cast<int32_t>(droneBytes / 2);
    int32_t result = readStageCount(table.get());
    if (result != TONEGEN_OK) {
        return result;
    }
    result = readWaveforms(table.get(), instru, debugLevel);
    // Even a table that ends early has changed the rows it got to.
    layOutStagePairs();
    return result;
}
