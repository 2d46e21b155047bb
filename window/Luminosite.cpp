/*
 * Holds the program's single brightness offset, zero until something sets it.
 */
#include "window/Luminosite.h"

int Luminosite = 0;
