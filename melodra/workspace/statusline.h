#pragma once

#include "melodra/thaalam/settings.h"

#include <string>

namespace melodra::workspace {

// What the status line tells about the current settings.
struct StatusValues {
    int srIdx = 2;
    int srstr = 5;
    int instru = 3;
    thaalam::ThaalamType thaalamType = thaalam::ThaalamType::Manual;
    int echoCount = 4;
    bool startAtCursor = false;   // play start point: the cursor
    bool returnToInitial = false; // on stop the cursor returns to where the play started
    bool eqTemp = false;
};

// The two lines of the status line, separated by CR LF.
std::string statusCaption(const StatusValues& values);

// " Melam " and the number with a blank in front of it.
std::string melamStatus(int melam);

} // namespace melodra::workspace
