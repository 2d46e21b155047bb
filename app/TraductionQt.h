#pragma once

class QCoreApplication;

// Qt's own texts (its file dialog's, a confirmation's buttons) in French,
// as the rest of the window is, from Debian's translations of Qt when they
// are installed (qt6-translations-l10n); Qt's English otherwise. False when
// there was none to load.
bool TraduitQt(QCoreApplication& application);
