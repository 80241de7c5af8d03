#pragma once

#include "core/archive/Record.h"
#include "core/search/ArchiveSearch.h"
#include "core/search/SearchCriteria.h"

#include <QDialog>
#include <QStringList>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;
class ResultListView;

// The list of cards shared by the search and summary windows: a banner, the find row, the
// sorted list of result lines, the print button, and the double click that hands the chosen
// card back to the window that asked for it.
class ResultListWindow : public QDialog
{
    Q_OBJECT

public:
    static const QString EmptyList;

    static constexpr int ItemWidth = 1600;

    const QStringList &lines() const;
    ResultListView *lstRecords() const { return m_list; }

protected:
    struct Look
    {
        const char16_t *objectName;
        const char16_t *caption;
        const char16_t *banner; // picture in resources/art/search
        const char16_t *printTitle;
        bool countLabel; // the search windows say how many cards they found
    };
    ResultListWindow(AppContext &context, QWidget *owner, const RecordFormat &format,
                     const Look &look);

    AppContext &context() const { return m_context; }
    const RecordFormat &format() const { return m_format; }
    QWidget *panContainer() const { return m_panel; }
    QLineEdit *txtTrova() const { return m_txtTrova; }
    QString archivePath() const;

    // Lists the lines `collect` appends, reading the archive from the first card to the
    // last, in list order; then lines are as wide as the list's items. On IoError the list
    // holds the cards read before the failure.
    void fillList(const std::function<void(QStringList &lines)> &collect);
    void setCountText();

    // The line by which a card is listed.
    virtual ArchiveSearch::LineOf lineOf() const = 0;
    // Hands a card chosen in the list back to its window; `number` counts from 1.
    virtual void handBack(const Record &card, qint64 number) = 0;

private:
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDoubleClick();

    AppContext &m_context;
    const RecordFormat &m_format;
    QString m_printTitle;
    QWidget *m_panel = nullptr;
    QLineEdit *m_txtTrova = nullptr;
    ResultListView *m_list = nullptr;
    QLabel *m_lblTrovate = nullptr;
    FindInList m_finder;
};
