#pragma once

#include <string_view>
#include <vector>

namespace melodra::ornalint {

// The fields of one line of a gamakam data file: field 0 names the entry, fields 1..n are its
// notation strings. Views into the line, valid while the line is.
class GmkFields {
  public:
    // Splits the line at every "#" and gives n, the number of "#".
    int getGmkSTr(std::string_view Buff);

    std::string_view field(std::size_t index) const { return fields_[index]; }

  private:
    std::vector<std::string_view> fields_;
};

// 0 when the parentheses pair up; otherwise the surplus (positive for "(", negative for ")"),
// or 100 when the counts balance but a ")" came while no "(" was open.
int chkBracket(std::string_view selstr);

// The note-unit count of a string, as the note counter reads notation without in-text changes.
float chkDur(std::string_view selstr);

} // namespace melodra::ornalint
