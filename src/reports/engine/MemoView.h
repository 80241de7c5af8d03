#pragma once

#include "reports/engine/ReportView.h"

#include <QColor>
#include <QFont>
#include <QStringList>

// Lines of text in one font. With word wrap off each line stays one printed line, cut off at
// the view's edges; the view never grows to fit its text.
class MemoView : public ReportView
{
public:
    enum class VAlign { Top, Center, Bottom };

    // The text's distance from the view's edges, in units.
    static constexpr double InsetX = 2.0;
    static constexpr double InsetY = 1.0;

    MemoView(const QString &name, const QRectF &rect);

    Kind kind() const override { return Kind::Memo; }

    // Splits on "\r\n", "\n" and "\r"; text() joins the lines with "\n".
    void setText(const QString &text);
    QString text() const;
    void clearLines() { m_lines.clear(); }
    void addLine(const QString &line) { m_lines.append(line); }
    int lineCount() const { return int(m_lines.size()); }
    const QStringList &lines() const { return m_lines; }

    // Family, point size, bold and italic; the colour is kept apart.
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // An invalid colour leaves the view unfilled.
    QColor fill() const { return m_fill; }
    void setFill(const QColor &fill) { m_fill = fill; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment horizontal)
    {
        m_alignment = horizontal & Qt::AlignHorizontal_Mask;
    }
    VAlign verticalAlignment() const { return m_valign; }
    void setVerticalAlignment(VAlign valign) { m_valign = valign; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }
    // With expressions on, "[DATE]" prints as the day's date; nothing else is ever evaluated.
    bool expressions() const { return m_expressions; }
    void setExpressions(bool on) { m_expressions = on; }

private:
    QStringList m_lines;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_fill;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    VAlign m_valign = VAlign::Top;
    bool m_wordWrap = true;
    bool m_expressions = true;
};
