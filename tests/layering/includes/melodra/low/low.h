/*
 * Declares the lower function, which both low.cpp and upward.cpp define.
 */
#pragma once

int low();
