#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// The program's texts are UTF-8 string views; Qt's controls hold QStrings.

inline QString Texte(std::string_view texte)
{
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// A view of the bytes, valid as long as they are.
inline std::string_view Utf8(const QByteArray& octets)
{
    return {octets.constData(), static_cast<std::size_t>(octets.size())};
}
