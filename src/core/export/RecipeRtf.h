#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

// The recipe card as a word-processor document in RTF, Windows-1252, on one line of text.
namespace RecipeRtf {

// A value as RTF: backslash and braces escaped, each line break a new paragraph, a character
// outside Windows-1252 as a Unicode escape with "?" for readers that lack it.
QByteArray escape(QStringView value);

// The whole document from the card's fields (record field -> text as shown on screen).
QByteArray document(const std::function<QString(int field)> &text);

} // namespace RecipeRtf
