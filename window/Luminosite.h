#pragma once

// The brightness offset that every redraw adds to each component, -255 to 255.
// Program-wide and kept apart from the window: the load of the window sets
// it, a click on the slider changes it, and a redraw reads it.
extern int Luminosite;
