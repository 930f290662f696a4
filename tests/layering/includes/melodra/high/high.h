/*
 * Declares the upper function, which low/upward.cpp also calls from below.
 */
#pragma once

int high();
