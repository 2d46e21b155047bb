/*
 * Defines the program's single shared offset, zero until it is set.
 */
#include "Luminosite.h"

int Luminosite = 0;
