#pragma once

#include <QDialog>

class AppContext;
class TfrmMenu;

// What the menu's preview and print windows share: they fill the decorated menu page from
// the card window's fields as they stand, then show it in preview or print it.
class MenuPrintWindow : public QDialog
{
    Q_OBJECT

protected:
    struct Look
    {
        const char16_t *objectName;
        const char16_t *caption;
        QSize client;
        QRect frame;
        QRect picture;
        const char16_t *art;
        QRect cancel;
        QRect confirm;
        const char16_t *confirmText;
        bool preview;
    };
    MenuPrintWindow(AppContext &context, TfrmMenu *card, const Look &look);

private:
    void btnStampaClick();

    AppContext &m_context;
    TfrmMenu *m_card;
    bool m_preview;
};

// Fills the menu page and shows it in the preview window.
class TfrmAnteprimaMenu : public MenuPrintWindow
{
    Q_OBJECT

public:
    TfrmAnteprimaMenu(AppContext &context, TfrmMenu *card);
};

// Fills the menu page and prints it through the print dialog.
class TfrmStampaMenu : public MenuPrintWindow
{
    Q_OBJECT

public:
    TfrmStampaMenu(AppContext &context, TfrmMenu *card);
};
