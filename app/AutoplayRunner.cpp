/*
 * Turns down an autoplay run with a message on stderr and status 2.
 */
#include "app/AutoplayRunner.h"

#include <cstdio>

int runAutoplay(const SimOptions&) {
    std::fprintf(stderr, "linklings-sim: --autoplay is not available yet\n");
    return 2;
}
