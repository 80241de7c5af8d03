#pragma once

#include "reports/engine/ReportTemplate.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <array>
#include <functional>

// A card as it goes on paper: plain texts taken from the card window's fields as they stand,
// or from an archive record, so the windows and the command-line tool fill the same pages.
namespace CardPrint {

using FieldText = std::function<QString(int field)>;

struct RecipeValues
{
    std::array<QString, 12> rows; // the twelve printed fields, in row order
    QImage photo;
};

struct MenuValues
{
    QString title, coverCharge, allergens, notes;
    std::array<QString, 10> names, descriptions, prices;
};

// The recipe record fields printed on rows 1 to 12.
const std::array<int, 12> &recipeRowFields();

RecipeValues recipeValues(const FieldText &text, const QImage &photo);
MenuValues menuValues(const FieldText &text);

// The recipe card page, with the photo or without it, filled for printing at `now`.
ReportTemplate recipeTemplate(bool withPhoto);
void fillRecipe(ReportTemplate &page, const RecipeValues &values, bool withPhoto,
                const QDateTime &now);

// The decorated menu page.
ReportTemplate menuTemplate();
void fillMenu(ReportTemplate &page, const MenuValues &values);

} // namespace CardPrint
