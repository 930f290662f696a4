#include "compiler.h"
#include "melodra/alphabet/alphabet.h"
#include "melodra/common/messages.h"
#include "melodra/common/numbers.h"

#include <algorithm>

namespace melodra::compiler {

using alphabet::CharClass;
using alphabet::classOf;

namespace {

// Shares an int with the kCompile codes, so it must differ from all three.
constexpr int kScanGoesOn = 1;
constexpr int kMaxPhraseTicks = 13914;
constexpr int kTicksPerTempoUnit = 16;
constexpr int kMaxGroupNumber = 1000000; // larger numbers are out of range all the same

bool isCut(char x) {
    return x == '-' || x == '|' || x == '+' || x == '$';
}

bool isBlockEnd(char x) {
    return x == '|' || x == '+' || x == '$';
}

bool hasMark(std::string_view text) {
    return text.find_first_of("+$") != std::string_view::npos;
}

} // namespace

// Positions are 1-based, as the block tables hold them.
struct Compiler::Scan {
    Scan(CompileResult& result, const CompileInput& input) : result(result), input(input) {}
    CompileResult& result;
    const CompileInput& input;
    size_t pieceStart = 1;
    size_t phraseStart = 1;
    int depth = 0;
    CharClass previous = CharClass::Other;
    bool inSwara = false;
    std::string prefix; // a "+" or "$" piece waiting for the next piece
    size_t pieceEnd = 0;
    long long blockTicks = 0;
    char groupLetter = 0; // the letter whose number is being read in a change group
    int melamNumber = 0;
    int tempoNumber = 0;
};

void Compiler::setUp(CompileResult& result, const CompileInput& input) {
    cutAtLimit_ = false;
    phrases_.freshRecord();
    phrases_.state.speedDiv = 1;
    groupMelam_ = false;
    groupTempo_ = false;
    double ticks = kTicksPerTempoUnit * leadingNumber(input.tempoText);
    auto akshLen = static_cast<int>(roundHalfEven(std::clamp(ticks, -1e6, 1e6)));
    if (akshLen == 0) {
        akshLen = 320;
        result.changes.tempoText = "20";
    } else if (akshLen > 1600) {
        akshLen = 1600;
        result.changes.tempoText = "100";
    }
    phrases_.state.akshLen = akshLen;
}

// Digits go to the last "m" or "t" read, another letter ends the number, and other characters are
// passed over: "m 2 9 t12" gives melam 29 and tempo 12.
void Compiler::readGroupChar(Scan& scan, char c) {
    if (c == 'm' || c == 'M') {
        groupMelam_ = true;
        scan.groupLetter = 'm';
        scan.melamNumber = 0;
    } else if (c == 't' || c == 'T') {
        groupTempo_ = true;
        scan.groupLetter = 't';
        scan.tempoNumber = 0;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        scan.groupLetter = 0;
    } else if (c >= '0' && c <= '9' && scan.groupLetter != 0) {
        int& number = scan.groupLetter == 'm' ? scan.melamNumber : scan.tempoNumber;
        // The cap is applied at each digit, so a long run of digits cannot overflow the int.
        number = std::min(number * 10 + (c - '0'), kMaxGroupNumber);
    }
}

void Compiler::applyGroup(Scan& scan) {
    scale::MelamState& melam = scale_.melam;
    if (groupMelam_) {
        if (scan.melamNumber > 0 && scan.melamNumber < 73) {
            melam.number = scan.melamNumber;
        }
        scan.result.changes.melamNumberCleared = true;
        if (melam.number >= 1 && melam.number <= 72) {
            melam.melaStr = scale::MelamToVariants(melam.number);
            for (int k = 0; k < 7; ++k) {
                melam.swVar[k] = melam.melaStr[k] - '0';
            }
        }
    }
    if (groupTempo_) {
        scan.result.changes.tempoVisible = false;
        if (scan.tempoNumber > 0 && scan.tempoNumber < 101) {
            scan.result.changes.tempoText = shortestText(scan.tempoNumber);
            phrases_.state.akshLen = kTicksPerTempoUnit * scan.tempoNumber;
        }
    }
    groupMelam_ = false;
    groupTempo_ = false;
    scan.groupLetter = 0;
}

CompileResult Compiler::CompileNotation(std::string_view text, const CompileInput& input) {
    CompileResult result;
    result.data = &data_;
    setUp(result, input);
    Scan scan(result, input);
    result.status = scanText(scan, text);
    return result;
}

// Ignored text "[ ]" (nested) is passed over; a change group "{ }" is read and applied, and
// i moves to its closing brace. Gives false for a character the scan passes over.
bool Compiler::passIgnored(Scan& scan, std::string_view text, size_t& i) {
    char x = text[i];
    if (scan.depth > 0) {
        scan.depth += x == '[' ? 1 : x == ']' ? -1 : 0;
        return false;
    }
    if (x == '[') {
        scan.depth = 1;
        return false;
    }
    if (x == '{') {
        size_t j = i + 1;
        for (; j < text.size() && text[j] != '}'; ++j) {
            readGroupChar(scan, text[j]);
        }
        if (j < text.size()) {
            applyGroup(scan);
            i = j;
        } else {
            i = text.size() - 1;
        }
        x = text[i];
    }
    return !(x == ' ' || x == '\r' || x == '\n' || (x >= '1' && x <= '9'));
}

// One character of the text: a phrase goes on, or the piece before it is cut and compiled.
int Compiler::scanChar(Scan& scan, std::string_view text, size_t i) {
    char x = text[i];
    CharClass g = classOf(x);
    if (scan.previous == CharClass::SwaraLetter && g == CharClass::Vowel) {
        scan.inSwara = true;
    }
    bool last = i + 1 == text.size();
    if (!isCut(x) && !last && (scan.inSwara || g != CharClass::SwaraLetter)) {
        scan.phraseStart = scan.pieceStart;
        scan.previous = g;
        return kScanGoesOn;
    }
    int status = cutPiece(scan, text, i, x);
    if (status == kScanGoesOn) {
        scan.inSwara = false;
        scan.previous = g;
    }
    return status;
}

int Compiler::scanText(Scan& scan, std::string_view text) {
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        if (scan.input.progress) {
            scan.input.progress();
        }
        if (stopRequested_) {
            return kCompileStopped;
        }
        if (!passIgnored(scan, text, i)) {
            continue;
        }
        int status = scanChar(scan, text, i);
        if (status == kCompileDone) {
            data_.blkTextStart[data_.blks + 1] = static_cast<int>(length);
            return kCompileDone;
        }
        if (status != kScanGoesOn) {
            return status;
        }
    }
    // A "[" left open must not take the notes before it along with the text it hides.
    if (scan.depth > 0 && scan.pieceStart <= length) {
        scan.pieceEnd = length;
        int status = compilePiece(scan, text.substr(scan.pieceStart - 1));
        if (status == kCompileFailed) {
            return status;
        }
    }
    data_.blkTextStart[data_.blks + 1] = static_cast<int>(length);
    return kCompileDone;
}

int Compiler::cutPiece(Scan& scan, std::string_view text, size_t i, char x) {
    const size_t position = i + 1;
    const size_t from = scan.pieceStart;
    size_t to = position - 1;
    if (x == '-' || x == '|') {
        scan.pieceStart = position + 1;
    } else if (position == text.size() && x != '+' && x != '$') {
        // The text's last character ends the piece with itself; a '+' or '$' never belongs to it.
        to = position;
        scan.pieceStart = position + 1;
    } else {
        scan.pieceStart = position;
    }
    if (to >= from) {
        scan.pieceEnd = to;
        int status = compilePiece(scan, text.substr(from - 1, to - from + 1));
        if (status != kScanGoesOn) {
            return status;
        }
    }
    // A bar or mark ends its block even when the piece before it was dropped.
    if (isBlockEnd(x)) {
        if (!endBlock(scan, static_cast<int>(scan.pieceStart))) {
            return kCompileDone;
        }
        scan.phraseStart = scan.pieceStart;
        scan.blockTicks = 0;
    }
    return kScanGoesOn;
}

int Compiler::compilePiece(Scan& scan, std::string_view piece) {
    if (piece.front() == '+' || piece.front() == '$') {
        scan.prefix = piece;
        return kScanGoesOn;
    }
    std::string phrase = scan.prefix + std::string(piece);
    scan.prefix.clear();
    PhraseResult result = phrases_.CompilePhrase(phrase);
    if (result.count == -1) {
        return fail(scan, phrase, " Phrase exceeds 20 notes - split suitably");
    }
    if (result.duration == 0 && !hasMark(phrase)) {
        return kScanGoesOn;
    }
    if (result.duration >= kMaxPhraseTicks) {
        return fail(scan, phrase, "Phrase duration exceeds maximum - split suitably ");
    }
    scan.blockTicks += result.duration;
    if (scan.blockTicks > static_cast<long long>(kTicksPerTempoUnit) * data_.blkMaxDur) {
        if (!writeBlockEnd(scan)) {
            return kCompileDone;
        }
        if (data_.blks + 1 > kBlockLimit) {
            limitReached(scan, "Total number of blocks exceeds maximum", false);
            return kCompileDone;
        }
        ++data_.blks;
        data_.blkTextStart[data_.blks] = static_cast<int>(scan.phraseStart);
        data_.blkDataStart[data_.blks] = data_.dataLen;
        scan.blockTicks = result.duration;
    }
    return copyRecord(scan) ? kScanGoesOn : kCompileDone;
}

int Compiler::fail(Scan& scan, const std::string& phrase, const char* why) {
    int start = scan.input.selectionBase + static_cast<int>(scan.phraseStart) - 1;
    int end = scan.input.selectionBase + static_cast<int>(scan.pieceEnd);
    scan.result.failing = TextRange{start, std::max(0, end - start)};
    scan.result.message = CompileMessage{phrase + "\r\n" + why, std::string(kMelodraTitle)};
    return kCompileFailed;
}

void Compiler::limitReached(Scan& scan, const char* message, bool titled) {
    cutAtLimit_ = true;
    scan.result.message = CompileMessage{message, std::nullopt};
    if (titled) {
        scan.result.message->title = std::string(kMelodraTitle);
    }
}

bool Compiler::writeBlockEnd(Scan& scan) {
    // Each block end follows a record that kept the data within its limit, so at most one
    // stands past it; more would run over the closing codes.
    if (data_.dataLen > kDataLimit) {
        limitReached(scan, "Total data exceeds maximum permitted", true);
        return false;
    }
    data_.tdata[data_.dataLen++] = kBlockEnd;
    return true;
}

bool Compiler::endBlock(Scan& scan, int textStart) {
    if (!writeBlockEnd(scan)) {
        return false;
    }
    if (data_.blks > kBlockLimit) {
        limitReached(scan, "Number of blocks exceeds maximum", false);
        return false;
    }
    ++data_.blks;
    data_.blkTextStart[data_.blks] = textStart;
    data_.blkDataStart[data_.blks] = data_.dataLen;
    return true;
}

bool Compiler::copyRecord(Scan& scan) {
    const PhraseRecord& record = phrases_.record();
    const int start = data_.dataLen;
    for (int k = 0; k < record.length; ++k) {
        data_.tdata[data_.dataLen++] = record.values[k];
        if (data_.dataLen > kDataLimit) {
            limitReached(scan, "Total data exceeds maximum permitted", true);
            data_.tdata[start] = kBlockEnd;
            data_.tdata[start + 1] = kDataEnd;
            data_.dataLen = start;
            return false;
        }
    }
    return true;
}

} // namespace melodra::compiler
