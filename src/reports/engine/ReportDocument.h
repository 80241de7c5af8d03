#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// What the preview window offers for a document.
struct PreviewOptions
{
    bool printButton = true;
    bool zoomButton = true;
    bool fullScreenButton = true;
    bool closeButton = true;
    bool editable = false;
    int zoomPercent = 100;

    bool operator==(const PreviewOptions &) const = default;
};

// One thing on a prepared page. Positions are in millimetres on the paper, margins included.
struct DocItem
{
    enum Kind { Fill, Text, Picture, Line };

    Kind kind = Text;
    QRectF rectMm;
    QString text; // one printed line
    QFont font;   // in points; converted for each device when drawn
    QColor color; // of the text, the fill or the line
    Qt::Alignment alignment = Qt::AlignLeft;
    QRectF clipMm; // the part of the view on this page: nothing is drawn outside it
    QImage image;
    QByteArray svg;
    QString view; // the name of the view it comes from

    bool operator==(const DocItem &) const = default;
};

struct DocPage
{
    QSizeF sizeMm;
    QList<DocItem> items;

    bool operator==(const DocPage &) const = default;
};

// A template laid out with its data: pages of positioned items, ready for any paint device.
struct ReportDocument
{
    QString name;
    QList<DocPage> pages;
    PreviewOptions preview;

    bool operator==(const ReportDocument &) const = default;
};

// Draws `page` so that the paper fills `target`, given in the painter's coordinates. Text
// keeps its size in points whatever the device's resolution.
void drawPage(QPainter &painter, const DocPage &page, const QRectF &target);

// Prints the pages by index (all when the list is empty) with a new sheet between them, each
// on paper of its own size. False when the device cannot be painted on.
bool drawDocument(const ReportDocument &document, QPagedPaintDevice &device,
                  const QList<int> &pages = {});

// The document as a PDF file, replacing `path` only when the whole file is written; a path
// that names a device, pipe or folder is refused. On failure `reason`, when given, says why.
bool writePdf(const ReportDocument &document, const QString &path, QString *reason = nullptr);
