#pragma once

// How a screen reader sees the window's own controls: the slider as a
// slider that can be pressed, the notices as notifications, the list and
// the anatomy's table without the widgets they are drawn with, the point's
// tooltip as a tool tip named by its text. Qt asks the factories when it
// first makes an object's interface, so they are installed before any
// control is made; once, however many windows are made. True, for a member
// to hold.
bool InstalleAccessibles();
