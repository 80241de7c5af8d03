#pragma once

#include <QDialog>
#include <QImage>

class AppContext;
class QLabel;
class TfrmRicette;

// Prints the recipe card on display, with its photo or without it.
class TfrmStampaRicette : public QDialog
{
    Q_OBJECT

public:
    TfrmStampaRicette(AppContext &context, TfrmRicette *card);

private:
    void btnStampaClick();

    AppContext &m_context;
    TfrmRicette *m_card;
    QLabel *m_lblMemory = nullptr;
    QImage m_imgLogo; // the card's photo, copied when the window opens
};
