#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace melodra::workspace {

// Reads the items of a header or settings line one after another. A number item skips leading
// blanks and ends at a blank, a comma or a line end, which it consumes; an item that is not a
// number reads as 0. A quoted item is the text between two double quotes.
class ItemReader {
  public:
    explicit ItemReader(std::string_view text) : text(text) {}

    // Empty when the text ends before the item.
    std::optional<double> number();
    // Empty when the text ends before the item or inside its quotes. An item that does not
    // start with a double quote is taken as written, up to its end as for a number.
    std::optional<std::string> quoted();

    std::size_t position() const { return pos; }
    // Whether the last number item was written as a number, all of it.
    bool lastWasNumber() const { return lastNumeric; }

  private:
    bool skipBlanks();
    std::string_view bareItem();

    std::string_view text;
    std::size_t pos = 0;
    bool lastNumeric = false;
};

// A read number as a whole number, rounded, held within [low, high].
long long wholeItem(double value, long long low, long long high);

} // namespace melodra::workspace
