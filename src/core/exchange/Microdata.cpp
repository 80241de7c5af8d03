#include "core/exchange/Microdata.h"

#include "core/exchange/Html.h"
#include "core/exchange/SchemaRecipe.h"

#include <QJsonArray>
#include <QMap>
#include <QStringList>

namespace Microdata {

namespace {

QJsonValue propertyValue(const HtmlElement &element);

// The item's type from its itemtype, "https://schema.org/Recipe" read as "Recipe".
QJsonValue itemType(const HtmlElement &element)
{
    QJsonArray types;
    for (const QString &type : element.attribute(u"itemtype").split(u' ', Qt::SkipEmptyParts))
        types.append(type.sliced(type.lastIndexOf(u'/') + 1));
    return types.size() == 1 ? types.first() : QJsonValue(types);
}

using Properties = QMap<QString, QJsonArray>;

// The properties below `element` that belong to its item: a nested itemscope is one value and
// keeps its own properties.
void collectProperties(const HtmlElement &element, Properties &properties)
{
    for (const HtmlElement &child : element.children) {
        if (child.isText())
            continue;
        const QStringList names = child.attribute(u"itemprop").split(u' ', Qt::SkipEmptyParts);
        if (!names.isEmpty()) {
            const QJsonValue value = propertyValue(child);
            for (const QString &name : names)
                properties[name].append(value);
        }
        if (!child.hasAttribute(u"itemscope"))
            collectProperties(child, properties);
    }
}

// A property given once is a value, given more often a list, as JSON-LD writes them.
QJsonObject item(const HtmlElement &element)
{
    Properties properties;
    collectProperties(element, properties);
    QJsonObject object{{QStringLiteral("@type"), itemType(element)}};
    for (auto it = properties.begin(); it != properties.end(); ++it)
        object.insert(it.key(), it->size() == 1 ? it->first() : QJsonValue(*it));
    return object;
}

bool isOneOf(const QString &name, std::initializer_list<QStringView> names)
{
    for (QStringView each : names) {
        if (name == each)
            return true;
    }
    return false;
}

QJsonValue propertyValue(const HtmlElement &element)
{
    if (element.hasAttribute(u"itemscope"))
        return item(element);
    if (element.hasAttribute(u"content"))
        return element.attribute(u"content");
    const QString &name = element.name;
    if (isOneOf(name, {u"img", u"audio", u"video", u"source", u"embed", u"iframe", u"track"})) {
        // Pages that load their pictures late keep the real address aside.
        for (QStringView attribute : {u"data-src", u"data-lazy-src", u"src"}) {
            const QString address = element.attribute(attribute);
            if (!address.isEmpty())
                return address;
        }
        return QString();
    }
    if (isOneOf(name, {u"a", u"area", u"link"}))
        return element.attribute(u"href");
    if (name == u"object")
        return element.attribute(u"data");
    if (isOneOf(name, {u"data", u"meter"}))
        return element.attribute(u"value");
    if (name == u"time" && element.hasAttribute(u"datetime"))
        return element.attribute(u"datetime");
    // The text of the element, with the line of each block, as the value reads on the page.
    return Html::plainText(element);
}

void findRecipes(const HtmlElement &element, QList<QJsonObject> &found)
{
    for (const HtmlElement &child : element.children) {
        if (child.isText())
            continue;
        if (child.hasAttribute(u"itemscope")) {
            const QJsonObject candidate = item(child);
            if (SchemaRecipe::isRecipe(candidate)) {
                found << candidate;
                continue;
            }
        }
        findRecipes(child, found);
    }
}

} // namespace

QList<QJsonObject> recipes(const HtmlElement &page)
{
    QList<QJsonObject> found;
    findRecipes(page, found);
    return found;
}

} // namespace Microdata
