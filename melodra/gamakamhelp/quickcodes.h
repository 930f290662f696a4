#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melodra::gamakamhelp {

inline constexpr const char* kTipsFile = "gmktips.txt";
inline constexpr const char* kQuickCodesFile = "gmkcode2.txt";

inline constexpr int kQuickCodePages = 11;
// A page is read this far at most; it ends at its first "~".
inline constexpr int kPageReadLength = 7000;
inline constexpr char kPageEnd = '~';

// The pages of the quick-codes file: where each starts (byte position counted from 1) and its
// name; page 0 is the General page, pages 1..10 the swara variants Ri1 .. Ni2.
struct QuickCodePage {
    int startByte;
    std::string name;
};
const std::vector<QuickCodePage>& quickCodePages();

// The text of a page: from its start byte, up to its first "~", at most kPageReadLength bytes.
std::string pageText(std::string_view fileBytes, int page);

} // namespace melodra::gamakamhelp
