#pragma once

#include "gui/search/ResultListWindow.h"

#include <QList>

class QLabel;

// A search: first the criteria panel, then, after Cerca, the list of the cards found in its
// place. The caller writes a mode word into `lblMemory` before showing it.
class SearchWindow : public ResultListWindow
{
    Q_OBJECT

public:
    QLabel *lblMemory() const { return m_lblMemory; }
    QString mode() const;

    struct Criterion
    {
        const char16_t *field;     // edit box
        const char16_t *caption;   // its label
        const char16_t *text;      // the label's text
        const char16_t *highlight; // the rectangle behind the edit box
        QPoint labelAt;
        QRect edit;
        int recordField;
    };
    struct Decoration
    {
        const char16_t *name;
        const char16_t *art;
        QRect place;
    };

protected:
    SearchWindow(AppContext &context, QWidget *owner, const RecordFormat &format, const Look &look,
                 const QList<Criterion> &criteria, const QList<Decoration> &decorations);

    void showEvent(QShowEvent *event) override;

private:
    void btnCercaClick();

    QWidget *m_panAvvio = nullptr;
    QLabel *m_lblAttendere = nullptr;
    QLabel *m_lblConta = nullptr;
    QLabel *m_lblMemory = nullptr;
    QList<QPair<QLineEdit *, int>> m_criteria; // edit box, record field
};
