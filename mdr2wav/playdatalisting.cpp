/*
 * Builds the play data listing as one text, one labelled line per table or message, in a fixed
 * order. The caller supplies the compile status, which also decides how much of the data is
 * printed.
 */
#include "playdatalisting.h"

#include <algorithm>

namespace melodra::mdr2wav {

namespace {

// Prints at most the array's own size, however large count is; a count of zero or less leaves just
// the name.
template <class Array> std::string valuesLine(const char* name, const Array& values, int count) {
    std::string line = name;
    int last = std::min(count, static_cast<int>(values.size()));
    for (int i = 0; i < last; ++i) {
        line += ' ' + std::to_string(values[i]);
    }
    return line + '\n';
}

// Keeps a message with line breaks on a single listing line.
std::string escapedLineEnds(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string playDataListing(int status, const compiler::PlayData& data,
                            const std::vector<std::pair<std::string, std::string>>& messages) {
    std::string listing = "status " + std::to_string(status) + '\n';
    listing += "blocks " + std::to_string(data.blks) + '\n';
    // A dataLen of 5 lists 7 values after status 0, but 5 after any other.
    int values = status == 0 ? data.dataLen + 2 : data.dataLen;
    listing += valuesLine("tdata", data.tdata, values);
    listing += valuesLine("blkDataStart", data.blkDataStart, data.blks + 2);
    listing += valuesLine("blkTextStart", data.blkTextStart, data.blks + 2);
    for (const auto& [title, text] : messages) {
        listing += "message " + escapedLineEnds(title) + '|' + escapedLineEnds(text) + '\n';
    }
    return listing;
}

} // namespace melodra::mdr2wav
