#pragma once

class QWidget;

// From now on SIGTERM, which a desktop sends its programs at logout, closes
// the window and ends the event loop as the user closing it would, so the
// program ends with status 0. The signal only wakes the event loop; the
// window is closed from there.
void FermeSurSigterm(QWidget& fenetre);
