#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <vector>

// One node of a web page as a tolerant reading of it sees it: an element with its attributes
// and children, or a run of text (an element without name).
struct HtmlElement
{
    QString name;                              // lower case; empty for a run of text
    QList<QPair<QString, QString>> attributes; // lower-case names, values decoded
    QString text; // a run of text, decoded; for script and style, their raw content
    std::vector<HtmlElement> children;

    bool isText() const { return name.isEmpty(); }
    bool hasAttribute(QStringView attribute) const;
    QString attribute(QStringView attribute) const; // empty when absent
};

// Reading of saved web pages and of the bits of HTML that recipe data carries in its texts.
// Nothing here refuses its input: unclosed, misnested or truncated markup still gives a tree.
namespace Html {

// The page as a tree under an element named "#document".
HtmlElement parse(QStringView html);

// Character references (&amp; &egrave; &#39; &#x2019;) as the characters they stand for;
// an unknown reference stays as written.
QString decodeEntities(QStringView text);

// The text a reader sees: blanks run together, block elements and <br> on lines of their own
// (joined by '\n'), scripts and styles left out.
QString plainText(const HtmlElement &element);

// A text that may hold markup and references, as plain text. Without markup, its own line
// breaks are kept; blanks run together within each line.
QString toPlainText(QStringView text);

} // namespace Html
