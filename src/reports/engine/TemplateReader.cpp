/*
 * Turns a template's JSON into a ReportTemplate, rejecting anything it does not recognise with an
 * error that names the source and the place. A fresh Reader serves each read: read() checks the
 * root keys, fixes the length scale from "units", fills the report page, then builds bands and
 * views in file order. Every band and view passes through uniqueName, so all of them share one
 * pool of names. The typed getters report through fail(), which throws std::runtime_error, so the
 * first fault ends the read and no partial template comes back.
 */
#include "reports/engine/TemplateReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {

// The state of one read: the source for messages and picture paths, the scale fixed by "units",
// and the names seen so far.
class Reader
{
public:
    explicit Reader(const QString &source) : m_source(source) {}

    ReportTemplate read(const QByteArray &json);

private:
    [[noreturn]] void fail(const QString &where, const QString &problem) const;
    void allowOnly(const QJsonObject &object, const QString &where,
                   std::initializer_list<QStringView> keys) const;
    QString string(const QJsonObject &object, const QString &key, const QString &where,
                   const QString &fallback = QString(), bool required = false) const;
    double number(const QJsonObject &object, const QString &key, const QString &where,
                  double fallback, bool required = false) const;
    bool boolean(const QJsonObject &object, const QString &key, const QString &where,
                 bool fallback) const;
    QList<double> numbers(const QJsonObject &object, const QString &key, const QString &where,
                          int count) const;
    QColor color(const QJsonObject &object, const QString &key, const QString &where,
                 const QColor &fallback) const;
    QJsonArray array(const QJsonObject &object, const QString &key, const QString &where) const;
    QJsonObject object(const QJsonValue &value, const QString &where) const;

    PreviewOptions preview(const QJsonObject &object) const;
    void page(const QJsonObject &object, ReportPage &page) const;
    std::unique_ptr<ReportBand> band(const QJsonObject &object);
    std::unique_ptr<ReportView> view(const QJsonObject &object);
    std::unique_ptr<ReportView> memo(const QJsonObject &object, const QString &name,
                                     const QRectF &rect, const QString &where) const;
    std::unique_ptr<ReportView> picture(const QJsonObject &object, const QString &name,
                                        const QRectF &rect, const QString &where) const;
    QString uniqueName(const QJsonObject &object, const QString &where);

    QString m_source;
    double m_scale = 1.0; // units per template length
    // Every band and view name seen so far; a band and a view cannot share a name.
    QSet<QString> m_names;
};

void Reader::fail(const QString &where, const QString &problem) const
{
    // The message reads "source: where: problem", or "source: problem" for faults at the root,
    // e.g. "t.json: band "Head": "kind" is missing".
    const QString context = where.isEmpty() ? m_source : m_source + QStringLiteral(": ") + where;
    throw std::runtime_error((context + QStringLiteral(": ") + problem).toStdString());
}

void Reader::allowOnly(const QJsonObject &object, const QString &where,
                       std::initializer_list<QStringView> keys) const
{
    // Fails on the first key found outside the list, so a misspelt key beside the right one is
    // reported rather than silently ignored.
    for (const QString &key : object.keys()) {
        if (std::find(keys.begin(), keys.end(), QStringView(key)) == keys.end())
            fail(where, QStringLiteral("unknown key \"%1\"").arg(key));
    }
}

QString Reader::string(const QJsonObject &object, const QString &key, const QString &where,
                       const QString &fallback, bool required) const
{
    const QJsonValue value = object.value(key);
    // A missing key falls back unless required; a present key of the wrong type always fails, even
    // when a fallback exists, so a JSON null is an error too.
    if (value.isUndefined()) {
        if (required)
            fail(where, QStringLiteral("\"%1\" is missing").arg(key));
        return fallback;
    }
    if (!value.isString())
        fail(where, QStringLiteral("\"%1\" must be a text").arg(key));
    return value.toString();
}

double Reader::number(const QJsonObject &object, const QString &key, const QString &where,
                      double fallback, bool required) const
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        if (required)
            fail(where, QStringLiteral("\"%1\" is missing").arg(key));
        return fallback;
    }
    // Any JSON number passes isDouble(), whole or not; callers that need a whole number check it
    // themselves, as band() does for rowCount.
    if (!value.isDouble())
        fail(where, QStringLiteral("\"%1\" must be a number").arg(key));
    return value.toDouble();
}

bool Reader::boolean(const QJsonObject &object, const QString &key, const QString &where,
                     bool fallback) const
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    // Only true or false pass; a 0 or 1 is rejected.
    if (!value.isBool())
        fail(where, QStringLiteral("\"%1\" must be true or false").arg(key));
    return value.toBool();
}

QList<double> Reader::numbers(const QJsonObject &object, const QString &key, const QString &where,
                              int count) const
{
    const QJsonValue value = object.value(key);
    // There is no fallback here: callers that treat the key as optional test contains() first, as
    // page() does for paper and margins.
    if (value.isUndefined())
        fail(where, QStringLiteral("\"%1\" is missing").arg(key));
    const QJsonArray items = value.toArray();
    // toArray() of a non-array is empty, and the isArray test still fails it. Example: a "rect" of
    // three numbers fails on its size when four are asked for.
    if (!value.isArray() || items.size() != count)
        fail(where, QStringLiteral("\"%1\" must be a list of %2 numbers").arg(key).arg(count));
    QList<double> result;
    for (const QJsonValue &item : items) {
        if (!item.isDouble())
            fail(where, QStringLiteral("\"%1\" must be a list of %2 numbers").arg(key).arg(count));
        result.append(item.toDouble());
    }
    return result;
}

QColor Reader::color(const QJsonObject &object, const QString &key, const QString &where,
                     const QColor &fallback) const
{
    // Absent means the fallback; a present value must be a string that QColor::fromString accepts,
    // so a colour written as a number fails inside string() first.
    if (!object.contains(key))
        return fallback;
    const QColor result = QColor::fromString(string(object, key, where));
    if (!result.isValid())
        fail(where, QStringLiteral("\"%1\" is not a colour").arg(key));
    return result;
}

QJsonArray Reader::array(const QJsonObject &object, const QString &key, const QString &where) const
{
    const QJsonValue value = object.value(key);
    // An absent list reads as empty, so a template without "bands" or "views" is valid.
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        fail(where, QStringLiteral("\"%1\" must be a list").arg(key));
    return value.toArray();
}

QJsonObject Reader::object(const QJsonValue &value, const QString &where) const
{
    // Used on every list item, so a number inside "bands" fails with the list's name as its place.
    if (!value.isObject())
        fail(where, QStringLiteral("an object is expected"));
    return value.toObject();
}

ReportTemplate Reader::read(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Parse errors give the byte offset and the description that QJsonParseError reports.
    if (error.error != QJsonParseError::NoError)
        fail(QString(), QStringLiteral("not valid JSON at offset %1 (%2)")
                            .arg(error.offset)
                            .arg(error.errorString()));
    if (!document.isObject())
        fail(QString(), QStringLiteral("the file must hold one JSON object"));
    const QJsonObject root = document.object();
    allowOnly(root, QString(), {u"name", u"units", u"preview", u"page", u"bands", u"views"});

    // "units" is required and must be read before any band or view, since their lengths are
    // multiplied by m_scale: with "mm" a length of 10 becomes about 37.8 units, with "px" it stays
    // 10.
    const QString units = string(root, QStringLiteral("units"), QString(), QString(), true);
    if (units == u"mm")
        m_scale = Units::PerMm;
    else if (units == u"px")
        m_scale = 1.0;
    else
        fail(QString(), QStringLiteral("\"units\" must be \"mm\" or \"px\""));

    // The default template already holds the data page and the report page; only page 1 is filled
    // here.
    ReportTemplate result;
    result.setName(string(root, QStringLiteral("name"), QString(), QString(), true));
    if (root.contains(u"preview"))
        result.setPreview(preview(object(root.value(u"preview"), QStringLiteral("preview"))));
    // The page object itself is required, though each key inside it has a default.
    if (!root.contains(u"page"))
        fail(QString(), QStringLiteral("\"page\" is missing"));
    ReportPage &reportPage = result.page(1);
    // page() replaces the report page wholesale, so it must run before bands and views are added
    // to it.
    page(object(root.value(u"page"), QStringLiteral("page")), reportPage);
    // Bands and views are added in file order, which is the order findView and the layout see.
    for (const QJsonValue &value : array(root, QStringLiteral("bands"), QString()))
        reportPage.addBand(band(object(value, QStringLiteral("bands"))));
    for (const QJsonValue &value : array(root, QStringLiteral("views"), QString()))
        reportPage.addView(view(object(value, QStringLiteral("views"))));
    return result;
}

PreviewOptions Reader::preview(const QJsonObject &object) const
{
    const QString where = QStringLiteral("preview");
    allowOnly(object, where, {u"buttons", u"editable", u"zoom"});
    PreviewOptions options;
    // Listing buttons turns all four off first and then on only those named, so an empty list
    // leaves none; without the key the PreviewOptions defaults stand. A non-string entry reads as
    // empty text and fails as an unknown button.
    if (object.contains(u"buttons")) {
        options.printButton = options.zoomButton = options.fullScreenButton = options.closeButton =
            false;
        for (const QJsonValue &button : array(object, QStringLiteral("buttons"), where)) {
            const QString name = button.toString();
            if (name == u"print")
                options.printButton = true;
            else if (name == u"zoom")
                options.zoomButton = true;
            else if (name == u"fullscreen")
                options.fullScreenButton = true;
            else if (name == u"close")
                options.closeButton = true;
            else
                fail(where, QStringLiteral("unknown button \"%1\"").arg(button.toString()));
        }
    }
    // "editable" falls back to false here, whatever the struct's own default is.
    options.editable = boolean(object, QStringLiteral("editable"), where, false);
    // The zoom is truncated before the range test: 9.9 becomes 9 and fails, 800.7 becomes 800 and
    // passes.
    options.zoomPercent = int(number(object, QStringLiteral("zoom"), where, 100));
    if (options.zoomPercent < 10 || options.zoomPercent > 800)
        fail(where, QStringLiteral("\"zoom\" must be between 10 and 800"));
    return options;
}

void Reader::page(const QJsonObject &object, ReportPage &page) const
{
    const QString where = QStringLiteral("page");
    allowOnly(object, where, {u"name", u"paper", u"orientation", u"margins"});
    // Assigning a fresh ReportPage resets paper, orientation and margins to the class defaults
    // before the keys below change them; the name defaults to "Page1".
    page = ReportPage(string(object, QStringLiteral("name"), where, QStringLiteral("Page1")));
    if (object.contains(u"paper")) {
        // The paper is stored as given and ReportPage::paperMm() puts the long side where the
        // orientation says, so [297, 210] and [210, 297] lay out alike. Both sides must be above
        // 0.
        const QList<double> paper = numbers(object, QStringLiteral("paper"), where, 2);
        if (paper[0] <= 0 || paper[1] <= 0)
            fail(where, QStringLiteral("the paper must have a size"));
        page.setPaperMm({paper[0], paper[1]});
    }
    const QString orientation =
        string(object, QStringLiteral("orientation"), where, QStringLiteral("portrait"));
    if (orientation == u"portrait")
        page.setOrientation(ReportPage::Orientation::Portrait);
    else if (orientation == u"landscape")
        page.setOrientation(ReportPage::Orientation::Landscape);
    else
        fail(where, QStringLiteral("\"orientation\" must be \"portrait\" or \"landscape\""));
    if (object.contains(u"margins")) {
        // Four margins in QMarginsF order, left, top, right, bottom, in millimetres; unlike band
        // and view lengths they are not scaled.
        const QList<double> m = numbers(object, QStringLiteral("margins"), where, 4);
        page.setMarginsMm({m[0], m[1], m[2], m[3]});
    }
    // Checked once paper, orientation and margins are all set. Example: a 210 mm wide portrait
    // sheet with left and right margins of 105 leaves a printable width of 0 and fails.
    if (page.printableMm().isEmpty())
        fail(where, QStringLiteral("the margins leave no room on the paper"));
}

QString Reader::uniqueName(const QJsonObject &object, const QString &where)
{
    // The place here is only "band" or "view", since the name that would label it is what is being
    // read; the name is required and cannot be empty.
    const QString name = string(object, QStringLiteral("name"), where, QString(), true);
    if (name.isEmpty())
        fail(where, QStringLiteral("\"name\" is empty"));
    // Names are unique across the whole file, bands and views together, and views inside bands
    // count the same as views on the page.
    if (m_names.contains(name))
        fail(where, QStringLiteral("the name \"%1\" is used twice").arg(name));
    m_names.insert(name);
    return name;
}

std::unique_ptr<ReportBand> Reader::band(const QJsonObject &object)
{
    const QString name = uniqueName(object, QStringLiteral("band"));
    const QString where = QStringLiteral("band \"%1\"").arg(name);
    allowOnly(object, where,
              {u"name", u"kind", u"height", u"width", u"rowCount", u"split", u"views"});
    const QString kindName = string(object, QStringLiteral("kind"), where, QString(), true);
    // Title is only a starting value; every unknown kind reaches fail(), which never returns.
    ReportBand::Kind kind = ReportBand::Kind::Title;
    if (kindName == u"title")
        kind = ReportBand::Kind::Title;
    else if (kindName == u"masterData")
        kind = ReportBand::Kind::MasterData;
    else if (kindName == u"footer")
        kind = ReportBand::Kind::Footer;
    else
        fail(where, QStringLiteral("\"kind\" must be \"title\", \"masterData\" or \"footer\""));
    // Height is required and width defaults to 0; both are scaled to layout units before the sign
    // check, which a positive scale leaves unchanged.
    const double height = number(object, QStringLiteral("height"), where, 0, true) * m_scale;
    const double width = number(object, QStringLiteral("width"), where, 0) * m_scale;
    if (height < 0 || width < 0)
        fail(where, QStringLiteral("height and width cannot be negative"));
    auto result = std::make_unique<ReportBand>(name, kind, height, width);
    // rowCount defaults to 1 and must be whole and not negative: 0 and 2 pass, 2.5 and -1 fail.
    const double rows = number(object, QStringLiteral("rowCount"), where, 1);
    if (rows < 0 || rows != int(rows))
        fail(where, QStringLiteral("\"rowCount\" must be a whole number, 0 or more"));
    result->setRowCount(int(rows));
    result->setAllowsSplit(boolean(object, QStringLiteral("split"), where, false));
    // A band's views are read with the band as their place, so a bad entry names the band.
    for (const QJsonValue &value : array(object, QStringLiteral("views"), where))
        result->addView(view(this->object(value, where)));
    return result;
}

std::unique_ptr<ReportView> Reader::view(const QJsonObject &object)
{
    // The name is claimed before anything else is checked, so a repeated name is reported ahead of
    // a bad rect or kind.
    const QString name = uniqueName(object, QStringLiteral("view"));
    const QString where = QStringLiteral("view \"%1\"").arg(name);
    // "rect" is x, y, width and height in template lengths; x and y may be negative, width and
    // height may not.
    const QList<double> r = numbers(object, QStringLiteral("rect"), where, 4);
    if (r[2] < 0 || r[3] < 0)
        fail(where, QStringLiteral("the width and height of \"rect\" cannot be negative"));
    const QRectF rect(r[0] * m_scale, r[1] * m_scale, r[2] * m_scale, r[3] * m_scale);
    // "kind" is read after "rect", so a missing rect is reported before a bad kind; the allowed
    // keys are checked by each kind's own reader.
    const QString kind = string(object, QStringLiteral("kind"), where, QString(), true);
    if (kind == u"memo")
        return memo(object, name, rect, where);
    if (kind == u"picture")
        return picture(object, name, rect, where);
    if (kind == u"line") {
        // A line takes no keys beyond the ones every view has.
        allowOnly(object, where, {u"name", u"kind", u"rect"});
        return std::make_unique<LineView>(name, rect);
    }
    fail(where, QStringLiteral("\"kind\" must be \"memo\", \"picture\" or \"line\""));
}

std::unique_ptr<ReportView> Reader::memo(const QJsonObject &object, const QString &name,
                                         const QRectF &rect, const QString &where) const
{
    allowOnly(object, where,
              {u"name", u"kind", u"rect", u"text", u"font", u"fill", u"align", u"valign",
               u"wordWrap", u"expressions"});
    auto memo = std::make_unique<MemoView>(name, rect);
    // The text is one string, or a list of lines where that reads better.
    const QJsonValue text = object.value(u"text");
    // An array of strings adds one line each through addLine; otherwise "text" must be a single
    // string, and a missing text leaves the memo with empty text.
    if (text.isArray()) {
        for (const QJsonValue &line : text.toArray()) {
            if (!line.isString())
                fail(where, QStringLiteral("the lines of \"text\" must be texts"));
            memo->addLine(line.toString());
        }
    } else {
        memo->setText(string(object, QStringLiteral("text"), where));
    }

    // Without "font" the memo keeps the font and colour it was constructed with; with it, each
    // font key has its own default: 10 points, not bold, not italic, black.
    if (object.contains(u"font")) {
        const QString fontWhere = where + QStringLiteral(", font");
        const QJsonObject font = this->object(object.value(u"font"), fontWhere);
        allowOnly(font, fontWhere, {u"family", u"size", u"bold", u"italic", u"color"});
        QFont f(string(font, QStringLiteral("family"), fontWhere, QStringLiteral("Arial")));
        const double size = number(font, QStringLiteral("size"), fontWhere, 10);
        if (size <= 0)
            fail(fontWhere, QStringLiteral("\"size\" must be above 0"));
        f.setPointSizeF(size);
        f.setBold(boolean(font, QStringLiteral("bold"), fontWhere, false));
        f.setItalic(boolean(font, QStringLiteral("italic"), fontWhere, false));
        memo->setFont(f);
        memo->setColor(color(font, QStringLiteral("color"), fontWhere, Qt::black));
    }
    // An absent "fill" stores an invalid QColor.
    memo->setFill(color(object, QStringLiteral("fill"), where, QColor()));

    // align and valign each take one of three words, defaulting to left and top; any other word
    // fails.
    const QString align = string(object, QStringLiteral("align"), where, QStringLiteral("left"));
    if (align == u"left")
        memo->setAlignment(Qt::AlignLeft);
    else if (align == u"center")
        memo->setAlignment(Qt::AlignHCenter);
    else if (align == u"right")
        memo->setAlignment(Qt::AlignRight);
    else
        fail(where, QStringLiteral("\"align\" must be \"left\", \"center\" or \"right\""));
    const QString valign = string(object, QStringLiteral("valign"), where, QStringLiteral("top"));
    if (valign == u"top")
        memo->setVerticalAlignment(MemoView::VAlign::Top);
    else if (valign == u"center")
        memo->setVerticalAlignment(MemoView::VAlign::Center);
    else if (valign == u"bottom")
        memo->setVerticalAlignment(MemoView::VAlign::Bottom);
    else
        fail(where, QStringLiteral("\"valign\" must be \"top\", \"center\" or \"bottom\""));
    // Word wrap and expression replacement are both on unless the template turns them off.
    memo->setWordWrap(boolean(object, QStringLiteral("wordWrap"), where, true));
    memo->setExpressions(boolean(object, QStringLiteral("expressions"), where, true));
    return memo;
}

std::unique_ptr<ReportView> Reader::picture(const QJsonObject &object, const QString &name,
                                            const QRectF &rect, const QString &where) const
{
    allowOnly(object, where, {u"name", u"kind", u"rect", u"picture", u"center"});
    auto picture = std::make_unique<PictureView>(name, rect);
    picture->setCentered(boolean(object, QStringLiteral("center"), where, false));
    // A missing or empty "picture" gives a view with no SVG data.
    QString path = string(object, QStringLiteral("picture"), where);
    // A relative path is taken from the template's own folder, so a template and its
    // pictures move together.
    if (!path.isEmpty() && !path.startsWith(u':') && QDir::isRelativePath(path))
        path = QFileInfo(m_source).dir().filePath(path);
    // The file's bytes are stored as they are; whether they hold valid SVG is not checked here.
    if (!path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(where, QStringLiteral("cannot read the picture %1").arg(path));
        picture->setSvg(file.readAll());
    }
    return picture;
}

} // namespace

namespace TemplateReader {

ReportTemplate read(const QByteArray &json, const QString &source)
{
    // A fresh Reader per call keeps the scale and the set of names from one read out of the next.
    return Reader(source).read(json);
}

} // namespace TemplateReader
