#pragma once

#include <QJsonObject>
#include <QList>

struct HtmlElement;

// schema.org items written as microdata (itemscope, itemtype, itemprop) in a page, read into
// the JSON-LD shape, so that one mapping serves both.
namespace Microdata {

// Every item of a page whose type is Recipe, with its properties and nested items.
QList<QJsonObject> recipes(const HtmlElement &page);

} // namespace Microdata
