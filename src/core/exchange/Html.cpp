/*
 * Reads HTML without ever refusing it, and turns it into plain text. Parser moves one cursor
 * through the source: text runs become decoded text nodes, and tags become elements placed under
 * the top of a stack of open elements. End tags and implied closes pop that stack. decodeEntities
 * resolves named references through the two tables, and numeric ones directly, sending codes 128
 * to 159 through Cp1252. plainText flattens a tree with line breaks around blocks, then tidyLines
 * folds the blanks. toPlainText parses only when the text holds something that looks like a tag.
 */
#include "core/exchange/Html.h"

#include "core/archive/Cp1252.h"

#include <QStringList>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The Latin-1 references, in code order from 160.
constexpr std::array<const char16_t *, 96> Latin1Names = {
    u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",
    u"uml",    u"copy",   u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",
    u"deg",    u"plusmn", u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot",
    u"cedil",  u"sup1",   u"ordm",   u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest",
    u"Agrave", u"Aacute", u"Acirc",  u"Atilde", u"Auml",   u"Aring",  u"AElig",  u"Ccedil",
    u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",
    u"ETH",    u"Ntilde", u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",
    u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",  u"Uuml",   u"Yacute", u"THORN",  u"szlig",
    u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",  u"aelig",  u"ccedil",
    u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",
    u"eth",    u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide",
    u"oslash", u"ugrave", u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml",
};

// One entry of the table of named references beyond the Latin-1 range: its name and the code point
// it stands for.
struct NamedReference
{
    const char16_t *name;
    char32_t code;
};

// The other references that recipe pages use.
constexpr NamedReference OtherNames[] = {
    {u"quot", 34},     {u"amp", 38},      {u"apos", 39},     {u"lt", 60},       {u"gt", 62},
    {u"OElig", 338},   {u"oelig", 339},   {u"Scaron", 352},  {u"scaron", 353},  {u"Yuml", 376},
    {u"fnof", 402},    {u"circ", 710},    {u"tilde", 732},   {u"ensp", 8194},   {u"emsp", 8195},
    {u"thinsp", 8201}, {u"zwnj", 8204},   {u"zwj", 8205},    {u"ndash", 8211},  {u"mdash", 8212},
    {u"lsquo", 8216},  {u"rsquo", 8217},  {u"sbquo", 8218},  {u"ldquo", 8220},  {u"rdquo", 8221},
    {u"bdquo", 8222},  {u"dagger", 8224}, {u"Dagger", 8225}, {u"bull", 8226},   {u"hellip", 8230},
    {u"permil", 8240}, {u"prime", 8242},  {u"Prime", 8243},  {u"lsaquo", 8249}, {u"rsaquo", 8250},
    {u"frasl", 8260},  {u"euro", 8364},   {u"trade", 8482},  {u"frac13", 8531}, {u"frac23", 8532},
    {u"frac18", 8539}, {u"minus", 8722},  {u"asymp", 8776},  {u"ne", 8800},     {u"le", 8804},
    {u"ge", 8805},
};

constexpr char32_t Replacement = 0xFFFD;

// A case-sensitive linear search. In the Latin-1 table the index plus 160 is the code: "eacute"
// sits at index 73 and gives 233. The other names come after.
std::optional<char32_t> namedReference(QStringView name)
{
    for (size_t i = 0; i < Latin1Names.size(); ++i) {
        if (name == QStringView(Latin1Names[i]))
            return char32_t(160 + i);
    }
    for (const NamedReference &reference : OtherNames) {
        if (name == QStringView(reference.name))
            return reference.code;
    }
    return std::nullopt;
}

// Takes the digits after '#'. A leading x or X means hex, so "x41" and "65" both give 'A'.
// Unreadable, zero, out-of-range or surrogate values give U+FFFD.
char32_t numericReference(QStringView digits)
{
    bool ok = false;
    const bool hex = digits.startsWith(u'x') || digits.startsWith(u'X');
    const qulonglong value = (hex ? digits.sliced(1) : digits).toULongLong(&ok, hex ? 16 : 10);
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return Replacement;
    // Pages written on Windows put their own code page's punctuation in this range.
    if (value >= 0x80 && value <= 0x9F)
        return Cp1252::decode(QByteArray(1, char(value))).at(0).unicode();
    return char32_t(value);
}

// The reference starting at `text[at]` ('&'): its character and length, if it is one.
std::optional<std::pair<char32_t, qsizetype>> reference(QStringView text, qsizetype at)
{
    // The ';' must fall within the first 32 characters counted from '&'. It must also be at offset
    // 2 or later, so the name has at least one character and "&;" is refused.
    constexpr qsizetype LongestName = 32;
    const qsizetype semicolon = text.sliced(at).left(LongestName).indexOf(u';');
    if (semicolon < 2)
        return std::nullopt;
    const QStringView body = text.sliced(at + 1, semicolon - 1);
    if (body.startsWith(u'#')) {
        // A bare "&#;" is no reference and stays as text.
        if (body.size() < 2)
            return std::nullopt;
        return std::pair{numericReference(body.sliced(1)), semicolon + 1};
    }
    if (const std::optional<char32_t> code = namedReference(body))
        return std::pair{*code, semicolon + 1};
    return std::nullopt;
}

// HTML white space plus the no-break space U+00A0, which tidyLines therefore also folds into a
// single blank.
bool isSpace(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f' ||
           ch == QChar(0xA0);
}

bool isNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'-' || ch == u':' || ch == u'_';
}

bool oneOf(QStringView name, std::initializer_list<QStringView> names)
{
    for (QStringView candidate : names) {
        if (name == candidate)
            return true;
    }
    return false;
}

bool isVoid(QStringView name)
{
    return oneOf(name, {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link",
                        u"meta", u"source", u"track", u"wbr", u"param"});
}

bool isRawText(QStringView name)
{
    return oneOf(name, {u"script", u"style", u"textarea", u"title"});
}

bool isBlock(QStringView name)
{
    return oneOf(name,
                 {u"p",       u"div",     u"li",     u"ul",         u"ol",   u"h1",    u"h2",
                  u"h3",      u"h4",      u"h5",     u"h6",         u"tr",   u"table", u"section",
                  u"article", u"header",  u"footer", u"blockquote", u"dl",   u"dt",    u"dd",
                  u"pre",     u"hr",      u"figure", u"figcaption", u"main", u"nav",   u"aside",
                  u"form",    u"address", u"body",   u"tbody",      u"thead"});
}

// Beyond this depth further elements are kept flat: a page cannot exhaust the stack.
constexpr qsizetype MaxDepth = 256;

// Holds the source view, a cursor and the tree. m_open is the stack of open elements, with m_root
// at the bottom. Only the element on top ever gains children, and the stack never holds a child of
// the top, so its pointers into children vectors stay valid while a push_back grows the top's
// children.
class Parser
{
public:
    explicit Parser(QStringView html) : m_html(html)
    {
        m_root.name = QStringLiteral("#document");
        // The root is never popped: popTo and endTag stop above index 0.
        m_open.push_back(&m_root);
    }

    // Alternates a text run up to the next '<' with one markup construct until the cursor reaches
    // the end. It then moves the root out, so each Parser is run once.
    HtmlElement run()
    {
        while (m_at < m_html.size()) {
            const qsizetype next = m_html.indexOf(u'<', m_at);
            const qsizetype end = next < 0 ? m_html.size() : next;
            addText(m_html.sliced(m_at, end - m_at));
            m_at = end;
            if (m_at < m_html.size())
                markup();
        }
        return std::move(m_root);
    }

private:
    HtmlElement &current() { return *m_open.back(); }

    void addText(QStringView raw)
    {
        if (raw.isEmpty())
            return;
        std::vector<HtmlElement> &siblings = current().children;
        // Adjacent text runs merge into one node. A '<' that starts no markup arrives here as a
        // single character and joins the text before it.
        if (!siblings.empty() && siblings.back().isText()) {
            siblings.back().text += Html::decodeEntities(raw);
            return;
        }
        HtmlElement text;
        text.text = Html::decodeEntities(raw);
        siblings.push_back(std::move(text));
    }

    QChar peek(qsizetype offset) const
    {
        // Past the end gives a null QChar, which is no letter, '!', '?' or '/', so the tests in
        // markup() fail there.
        return m_at + offset < m_html.size() ? m_html[m_at + offset] : QChar();
    }

    void skipPast(QStringView terminator)
    {
        const qsizetype end = m_html.indexOf(terminator, m_at);
        // An unterminated comment or tag swallows the rest of the source.
        m_at = end < 0 ? m_html.size() : end + terminator.size();
    }

    void markup()
    {
        // Comments first, then doctypes and processing instructions, are skipped whole. "</" and
        // "<" start tags only before a letter; otherwise the '<' is text, so "a < b" keeps it.
        if (m_html.sliced(m_at).startsWith(u"<!--")) {
            m_at += 4;
            skipPast(u"-->");
        } else if (peek(1) == u'!' || peek(1) == u'?') {
            skipPast(u">");
        } else if (peek(1) == u'/' && peek(2).isLetter()) {
            m_at += 2;
            endTag(readName());
            // Whatever follows the name in an end tag is passed over up to '>'.
            skipPast(u">");
        } else if (peek(1).isLetter()) {
            ++m_at;
            startTag();
        } else {
            addText(m_html.sliced(m_at, 1));
            ++m_at;
        }
    }

    QString readName()
    {
        const qsizetype start = m_at;
        while (m_at < m_html.size() && isNameChar(m_html[m_at]))
            ++m_at;
        // Names are lowered, so every later comparison of tag or attribute names is against
        // lower-case words.
        return m_html.sliced(start, m_at - start).toString().toLower();
    }

    void skipSpaces()
    {
        // Slashes count as blanks, so the '/' of "<br/>" is passed over; a lone "/>" still opens a
        // non-void element.
        while (m_at < m_html.size() && (isSpace(m_html[m_at]) || m_html[m_at] == u'/'))
            ++m_at;
    }

    QString readValue()
    {
        const QChar quote = peek(0);
        if (quote == u'"' || quote == u'\'') {
            // An unclosed quote runs to the end of the source. The cursor lands just past the
            // closing quote, or at the end.
            const qsizetype close = m_html.indexOf(quote, m_at + 1);
            const qsizetype end = close < 0 ? m_html.size() : close;
            const QStringView value = m_html.sliced(m_at + 1, end - m_at - 1);
            m_at = qMin(end + 1, m_html.size());
            return Html::decodeEntities(value);
        }
        const qsizetype start = m_at;
        // An unquoted value ends at a blank or at '>'.
        while (m_at < m_html.size() && !isSpace(m_html[m_at]) && m_html[m_at] != u'>')
            ++m_at;
        return Html::decodeEntities(m_html.sliced(start, m_at - start));
    }

    void startTag()
    {
        HtmlElement element;
        element.name = readName();
        // A "/>" closes nothing in HTML: only void elements go without an end tag.
        while (true) {
            skipSpaces();
            if (m_at >= m_html.size())
                break;
            if (m_html[m_at] == u'>') {
                ++m_at;
                break;
            }
            QString name = readName();
            if (name.isEmpty()) { // a stray character inside the tag
                ++m_at;
                continue;
            }
            while (m_at < m_html.size() && isSpace(m_html[m_at]))
                ++m_at;
            QString value;
            if (peek(0) == u'=') {
                ++m_at;
                while (m_at < m_html.size() && isSpace(m_html[m_at]))
                    ++m_at;
                value = readValue();
            }
            // Repeated attributes are all kept, in order; attribute() returns the first of them.
            element.attributes.append({std::move(name), std::move(value)});
        }
        // Implied closes come before the new element is placed, so a second <li> becomes a sibling
        // of the first, not its child.
        closeImplied(element.name);
        if (isRawText(element.name))
            readRawText(element);
        // Void, raw-text and too-deep elements go in as leaves. Once 256 elements are open,
        // counting the root, every later element becomes a sibling of the deepest one.
        const bool opens = !isVoid(element.name) && !isRawText(element.name) &&
                           qsizetype(m_open.size()) < MaxDepth;
        current().children.push_back(std::move(element));
        if (opens)
            m_open.push_back(&current().children.back());
    }

    void readRawText(HtmlElement &element)
    {
        // The content ends at the first "</name" in any case. With none, it runs to the end of the
        // source and no '>' is skipped.
        const QString closing = QStringLiteral("</") + element.name;
        const qsizetype end = m_html.indexOf(closing, m_at, Qt::CaseInsensitive);
        const qsizetype stop = end < 0 ? m_html.size() : end;
        const QStringView content = m_html.sliced(m_at, stop - m_at);
        // Only textarea and title have their references decoded; script and style keep their
        // content as written.
        const bool decoded = element.name == u"textarea" || element.name == u"title";
        element.text = decoded ? Html::decodeEntities(content) : content.toString();
        m_at = stop;
        if (end >= 0)
            skipPast(u">");
    }

    // Pops the open elements down to and including the nearest `name` met before any of
    // `boundaries`; false when there is none.
    bool popTo(QStringView name, std::initializer_list<QStringView> boundaries)
    {
        // Walks down from the top and stops above index 0, so the root is never popped.
        for (qsizetype i = qsizetype(m_open.size()) - 1; i > 0; --i) {
            const QString &open = m_open[i]->name;
            if (open == name) {
                // Drops the match and everything opened inside it.
                m_open.resize(i);
                return true;
            }
            if (oneOf(open, boundaries))
                return false;
        }
        return false;
    }

    // Elements that a new one of their kind closes without an end tag.
    void closeImplied(QStringView name)
    {
        if (name == u"li") {
            popTo(u"li", {u"ul", u"ol"});
        } else if (name == u"dt" || name == u"dd") {
            if (!popTo(u"dt", {u"dl"}))
                popTo(u"dd", {u"dl"});
        } else if (name == u"tr") {
            popTo(u"tr", {u"table", u"tbody", u"thead"});
        } else if (name == u"td" || name == u"th") {
            if (!popTo(u"td", {u"tr", u"table"}))
                popTo(u"th", {u"tr", u"table"});
        } else if (isBlock(name) && !m_open.empty() && current().name == u"p") {
            m_open.pop_back();
        }
    }

    void endTag(const QString &name)
    {
        // An end tag with no open element of its name changes nothing. A match closes that element
        // and all opened inside it.
        for (qsizetype i = qsizetype(m_open.size()) - 1; i > 0; --i) {
            if (m_open[i]->name == name) {
                m_open.resize(i);
                return;
            }
        }
    }

    QStringView m_html;
    qsizetype m_at = 0;
    HtmlElement m_root;
    std::vector<HtmlElement *> m_open;
};

constexpr QChar LineBreak = u'\n';

// Appends text depth-first. Blocks get a line break on both sides, and cells a blank before them,
// so neighbouring cells stay separate words; tidyLines removes the extra breaks and blanks.
void collectText(const HtmlElement &element, QString &out)
{
    if (element.isText()) {
        out += element.text;
        return;
    }
    if (oneOf(element.name, {u"script", u"style", u"template", u"head", u"noscript"}))
        return;
    if (element.name == u"br") {
        out += LineBreak;
        return;
    }
    const bool block = isBlock(element.name);
    if (block)
        out += LineBreak;
    else if (element.name == u"td" || element.name == u"th")
        out += u' ';
    // The content of these two lives in text, not in children.
    if (element.name == u"textarea" || element.name == u"title")
        out += element.text;
    for (const HtmlElement &child : element.children)
        collectText(child, out);
    if (block)
        out += LineBreak;
}

// Blanks run together and trimmed in each line; empty lines dropped, or kept once between
// paragraphs when `keepParagraphs`.
QString tidyLines(QStringView text, bool keepParagraphs)
{
    QStringList lines;
    bool gap = false;
    for (QStringView line : text.split(LineBreak)) {
        QString tidy;
        bool space = false;
        for (QChar ch : line) {
            // Blanks and zero-width spaces only mark a pending space, written out between two
            // words, so leading and trailing blanks vanish.
            if (isSpace(ch) || ch == QChar(0x200B)) {
                space = true;
                continue;
            }
            if (space && !tidy.isEmpty())
                tidy += u' ';
            space = false;
            tidy += ch;
        }
        if (tidy.isEmpty()) {
            // A run of empty lines after some text becomes one empty line, and only when more text
            // follows; a trailing run leaves nothing.
            gap = keepParagraphs && !lines.isEmpty();
            continue;
        }
        if (gap)
            lines << QString();
        gap = false;
        lines << tidy;
    }
    return lines.join(LineBreak);
}

// A '<' counts as markup only before a letter, '/' or '!'; "3 < 4" and a '<' at the very end do
// not.
bool holdsMarkup(QStringView text)
{
    for (qsizetype i = text.indexOf(u'<'); i >= 0 && i + 1 < text.size();
         i = text.indexOf(u'<', i + 1)) {
        const QChar next = text[i + 1];
        if (next.isLetter() || next == u'/' || next == u'!')
            return true;
    }
    return false;
}

} // namespace

bool HtmlElement::hasAttribute(QStringView attribute) const
{
    for (const auto &[name, value] : attributes) {
        if (name == attribute)
            return true;
    }
    return false;
}

QString HtmlElement::attribute(QStringView attribute) const
{
    for (const auto &[name, value] : attributes) {
        if (name == attribute)
            return value;
    }
    return {};
}

namespace Html {

HtmlElement parse(QStringView html)
{
    return Parser(html).run();
}

QString decodeEntities(QStringView text)
{
    // Without any '&' the text comes back unchanged, with no scanning.
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(u'&', at);
        if (amp < 0) {
            out += text.sliced(at);
            break;
        }
        out += text.sliced(at, amp - at);
        // An unknown reference keeps its '&', and scanning resumes right after it, so "&foo;"
        // stays as written.
        if (const auto found = reference(text, amp)) {
            const char32_t code = found->first;
            out += QString::fromUcs4(&code, 1);
            at = amp + found->second;
        } else {
            out += u'&';
            at = amp + 1;
        }
    }
    return out;
}

QString plainText(const HtmlElement &element)
{
    QString out;
    collectText(element, out);
    return tidyLines(out, false);
}

QString toPlainText(QStringView text)
{
    // Markup is parsed, and empty lines are dropped. Plain text has its CR LF and CR turned into
    // LF first, and one empty line kept between paragraphs.
    if (holdsMarkup(text))
        return plainText(parse(text));
    QString lines = decodeEntities(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return tidyLines(lines, true);
}

} // namespace Html
