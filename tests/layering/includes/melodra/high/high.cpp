/*
 * Adds one to low(), so high() gives 2 with low.cpp's value.
 */
#include "high.h"

#include "melodra/low/low.h"

int high() {
    return low() + 1;
}
