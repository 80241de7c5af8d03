#pragma once

#include "gui/cards/CardWindow.h"

class QLineEdit;

// The menu card window: one menu of Menu.pro at a time, with its ten dish rows.
class TfrmMenu : public CardWindow
{
    Q_OBJECT

public:
    static const QString TitleMissing;

    explicit TfrmMenu(AppContext &context);

    // Puts a recipe's name, menu description and price into dish row `row` (1 to 10),
    // trimmed. Nothing else changes and the card is not saved.
    void importDish(int row, const QString &name, const QString &description, const QString &price);

protected:
    QWidget *firstField() const override;

private:
    void buildShapes();
    void buildToolbar();
    void buildFields();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdGuidaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdTrovaClick();
    void cmdEsportaClick();
    void cmdSegnalatiClick();
    void impPietanzaClick(int row);

    QLineEdit *m_txtTitolo = nullptr;
    QList<QLineEdit *> m_names;
    QList<QLineEdit *> m_descriptions;
    QList<QLineEdit *> m_prices;
};
