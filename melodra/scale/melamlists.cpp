#include "melamlists.h"

#include "melam.h"
#include "melodra/common/listsplit.h"
#include "melodra/common/numbers.h"
#include "melodra/common/regularfile.h"

#include <cerrno>
#include <cmath>

namespace melodra::scale {

namespace {

constexpr std::size_t kMelamColumn = 24; // characters 25-26, counted from 1
constexpr std::size_t kMelamDigits = 2;

} // namespace

std::vector<std::string> melamListItems() {
    std::vector<std::string> items;
    const auto& names = melamNames();
    items.reserve(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The names are held from index 0 but numbered from 1, so names[28] gets the number 29.
        items.push_back(names[k] + "-" + signedText(static_cast<int>(k) + 1));
    }
    return items;
}

RagaNames readRagaNames(const std::string& path) {
    FileContent file = readRegularFile(path, kRagaBytesLimit, Longer::Cut);
    if (file.error || file.bytes.empty()) {
        return {{}, file.error ? file.error : FileResult(fileErrorOf(ENOENT))};
    }
    std::string& bytes = file.bytes;
    if (!bytes.empty() && bytes.back() == '\n') {
        bytes.pop_back(); // the last line's end opens no further line
    }
    std::vector<std::string> items = splitTexts(bytes, '\n');
    for (std::string& item : items) {
        if (!item.empty() && item.back() == '\r') {
            item.pop_back();
        }
    }
    return {items, std::nullopt};
}

int ragaItemMelam(const std::string& item) {
    // A line of 24 bytes or fewer has nothing in the melam column, and stopping here keeps substr
    // within the string.
    if (item.size() <= kMelamColumn) {
        return 0;
    }
    const double number = leadingNumber(std::string_view(item).substr(kMelamColumn, kMelamDigits));
    // Fractions are turned down as well as numbers outside 1..72.
    if (number != std::floor(number) || number < 1 || number > kMelamCount) {
        return 0;
    }
    return static_cast<int>(number);
}

} // namespace melodra::scale
