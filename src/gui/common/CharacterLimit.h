#pragma once

#include <QValidator>

class QLineEdit;

// Limits what the user types or pastes into a line edit to a number of characters, each
// counted once as the archive stores it, an emoji included (QLineEdit's own limit counts
// UTF-16 units, two for an emoji). An insertion that does not fit is cut, as QLineEdit cuts
// it. Text the program puts in stays whole, so a damaged field holding more than the limit is
// shown entire; the user may then shorten it but not lengthen it.
class CharacterLimit : public QValidator
{
    Q_OBJECT

public:
    static void install(QLineEdit *edit, int limit);
    // The limit installed on `edit`, 0 when there is none.
    static int of(const QLineEdit *edit);
    static qsizetype characters(QStringView text);

    State validate(QString &input, int &pos) const override;

private:
    CharacterLimit(QLineEdit *edit, int limit);

    QLineEdit *m_edit;
    int m_limit;
    QString m_before; // the text before the edit being validated
};
