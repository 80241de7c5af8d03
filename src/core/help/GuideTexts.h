#pragma once

#include <QString>
#include <QStringList>

// The topics of the guide: what the guide window shows when a window's guide button is
// pressed, and the chapters of the printed user guide. Texts are Italian and exact; a window
// passes title() and text() to the guide window as they are.
namespace GuideTexts {

// The password of the first access, as the overview and the printed guide tell it.
inline constexpr char16_t InitialPassword[] = u"benvenutissimo";

// The separator between paragraphs: an empty line written as CR LF CR LF.
inline constexpr char16_t ParagraphBreak[] = u"\r\n\r\n";

struct Topic
{
    QString title;
    QStringList paragraphs;

    // The paragraphs as one text, the form the guide window's memo receives.
    QString text() const;
};

// Paragraphs joined by CR LF CR LF, with nothing after the last.
QString joinParagraphs(const QStringList &paragraphs);

Topic overview();     // launcher: "Uno sguardo a Zafferina 3.0."
Topic recipes();      // recipe card window
Topic menus();        // menu card window
Topic recipeExport(); // recipe archive export window
Topic menuExport();   // menu archive export window

// The overview's own paragraphs around the recipe and menu guides it repeats: the printed
// guide uses them to avoid saying the same things twice.
QStringList overviewOpening();
QStringList overviewClosing();

} // namespace GuideTexts
