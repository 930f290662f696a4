/*
 * Supplies the bottom value, 1, without calling into any other layer.
 */
#include "low.h"

int low() {
    return 1;
}
