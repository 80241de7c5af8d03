#pragma once

#include <QString>
#include <QStringView>

// The program's own text rules, which differ from QString's on purpose.
namespace TextRules {

// Removes every character of code 32 or less from both ends (blanks, tabs, line breaks,
// any control character); QString::trimmed() follows Unicode's idea of white space instead.
QString trim(QStringView text);

// The line breaks of a memo's text (LF, CR LF or CR) as the archive keeps them: CR LF.
QString storedLineBreaks(QStringView text);

// Changes only the letters A to Z; accented letters stay as they are.
QString lowerAZ(QStringView text);
// Changes only the letters a to z.
QString upperAZ(QStringView text);

} // namespace TextRules
