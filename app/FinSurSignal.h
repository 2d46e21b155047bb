#pragma once

class QWidget;

// From now on SIGTERM (which a desktop sends its programs at logout), SIGINT
// (Ctrl+C in the terminal it was started from) and SIGHUP (that terminal
// closed) close the window and end the event loop as the user closing it
// would, so the program ends with status 0. A signal the program was started
// with ignored (nohup) stays ignored. The signal only wakes the event loop;
// the window is closed from there.
void FermeSurSignal(QWidget& fenetre);
