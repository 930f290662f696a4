#pragma once

#include "melodra/compiler/playdata.h"

namespace melodra::contour {

// The block whose text holds an editor position (counted from 0 over CR LF, as the editor
// counts), from the text starts of compiled play data.
int blockAtText(const compiler::PlayData& data, int position);

// The editor position where a block's text begins.
int textStartOf(const compiler::PlayData& data, int block);

} // namespace melodra::contour
