/*
 * Loads Qt's French texts into a translator owned by the application, or deletes it and returns
 * false when loading fails.
 */
#include "app/TraductionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TraduitQt(QCoreApplication& application)
{
    // French whatever the user's locale: the program speaks nothing else
    auto* traduction = new QTranslator(&application);
    // The search falls back to shorter names, such as qtbase_fr.qm.
    if (!traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduction;
        return false;
    }
    return QCoreApplication::installTranslator(traduction);
}
