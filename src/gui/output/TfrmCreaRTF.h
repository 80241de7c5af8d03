#pragma once

#include <QDialog>

class AppContext;
class QLabel;
class TfrmRicette;

// Exports the recipe card on display to Scheda_Ricetta.rtf and offers to open it.
class TfrmCreaRTF : public QDialog
{
    Q_OBJECT

public:
    static const QString Confirm;
    static const QString Created;
    static const QString Failure;

    TfrmCreaRTF(AppContext &context, TfrmRicette *card);
    QLabel *lblMemory() const { return m_lblMemory; }
    QString documentPath() const;

private:
    void btnStampaClick();
    void exportCard();

    AppContext &m_context;
    TfrmRicette *m_card;
    QLabel *m_lblMemory = nullptr;
};
