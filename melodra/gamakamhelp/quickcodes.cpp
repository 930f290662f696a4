/*
 * Builds the table of quick-code pages once from constant lists, and uses it to cut a page's text
 * out of the file bytes.
 */
#include "quickcodes.h"

#include "melodra/common/listsplit.h"

namespace melodra::gamakamhelp {

namespace {

// Where each page begins, less 3; the last number closes the last page.
constexpr std::string_view kPageOffsets =
    "1,4753,7279,10522,16574,20670,25301,26785,28580,30731,38269,39595,";
// The comma at the end matters: the two name lists are joined before they are split.
constexpr std::string_view kPageNamesA =
    "General,Suddha Rishabham,Chathusruthi Rishabham,Saadhaarana Gaandhaaram,Anthara Gaandhaaram,";
constexpr std::string_view kPageNamesB = "Suddha Madhyamam,Prathi Madhyamam,Suddha Dhaivatham,"
                                         "Chathusruthi Dhaivatham,Kaisiki Nishaadham,Kaakali "
                                         "Nishaadham";

std::vector<QuickCodePage> buildPages() {
    std::vector<int> offsets = splitNumbers(kPageOffsets, ',');
    std::vector<std::string> names =
        splitTexts(std::string(kPageNamesA) + std::string(kPageNamesB), ',');
    std::vector<QuickCodePage> pages;
    pages.reserve(kQuickCodePages);
    for (int k = 0; k < kQuickCodePages; ++k) {
        // Page 1 starts at 4753 + 3 = 4756, counted from 1, so pageText reads from index 4755.
        // Both lists need at least kQuickCodePages entries.
        pages.push_back({offsets[k] + 3, names[k]});
    }
    return pages;
}

} // namespace

const std::vector<QuickCodePage>& quickCodePages() {
    static const std::vector<QuickCodePage> pages = buildPages();
    return pages;
}

std::string pageText(std::string_view fileBytes, int page) {
    // at() throws for a page outside 0..10.
    size_t start = static_cast<size_t>(quickCodePages().at(page).startByte - 1);
    if (start >= fileBytes.size()) {
        return {};
    }
    std::string_view text = fileBytes.substr(start, kPageReadLength);
    // With no end mark in the piece, find gives npos and substr keeps all of it.
    return std::string(text.substr(0, text.find(kPageEnd)));
}

} // namespace melodra::gamakamhelp
