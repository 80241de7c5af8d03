/*
 * Declares the launcher window. The constructor resizes it to ClientSize and centres a PanelSize
 * panel inside it. All click handlers are private and are wired by name in buildPanel.
 */
#pragma once

#include <QWidget>

class AppContext;

// The launcher: the user chooses the recipe archive or the menu archive here.
class TfrmAvvio : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{1016, 713};
    static constexpr QSize PanelSize{995, 692};

    explicit TfrmAvvio(AppContext &context);

    QWidget *panContainer() const { return m_panContainer; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPanel();
    void reachWithKeyboard();
    void imgRicetteClick();
    void imgMenuClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgEsciClick();

    AppContext &m_context;
    QWidget *m_panContainer = nullptr;
};
