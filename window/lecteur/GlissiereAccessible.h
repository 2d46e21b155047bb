#pragma once

// From the first call on, a screen reader sees every Glissiere as Qt shows a
// slider (its name, value and range, the arrows' steps), with one more
// action, "Press", that clicks it as the mouse does.
void InstalleGlissiereAccessible();
