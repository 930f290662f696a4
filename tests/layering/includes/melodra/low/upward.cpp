/*
 * Defines low() by calling up into high(), the reverse of high.cpp's direction; linked with
 * high.cpp, the two would call each other without end.
 */
#include "melodra/high/high.h"
#include "melodra/low/low.h"

int low() {
    return high();
}
