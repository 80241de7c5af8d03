// The spreadsheet and RTF writers on any texts: no cell text can open or close a table cell,
// and no field can unbalance the RTF document's braces.
#include "core/export/RecipeRtf.h"
#include "core/export/SpreadsheetFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Braces outside escapes must close what they open, and never close more.
bool balanced(const QByteArray &rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList cells = text.split(u'\t');

    const QByteArray sheet =
        SpreadsheetFile::build(u"Foglio", {{QStringLiteral("Nome"), 300}}, {cells});
    if (sheet.count("<td") != 1 + cells.size() || sheet.count("</td>") != 1 + cells.size())
        std::abort();

    const QByteArray rtf = RecipeRtf::document(
        [&cells](int field) { return cells.value(field % qMax<qsizetype>(1, cells.size())); });
    if (!balanced(rtf))
        std::abort();
    return 0;
}
