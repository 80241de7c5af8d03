#pragma once

#include "core/archive/TSchedaRicetta.h"

#include <QByteArray>
#include <QString>

// The cards of the crash test: card `number` as written in `round`, every field filled so that
// a torn write anywhere in the record shows.
namespace CrashCards {

inline QByteArray card(qint64 number, int round)
{
    TSchedaRicetta card;
    const QString tag = QStringLiteral("%1/%2").arg(number).arg(round);
    card.setText(TSchedaRicetta::Nome, tag);
    card.setText(TSchedaRicetta::Ingredienti, tag.repeated(400));
    card.setText(TSchedaRicetta::Preparazione, tag.repeated(400));
    card.setText(TSchedaRicetta::Desc03, tag);
    card.setFlag(round % 2 == 0);
    return card.bytes();
}

// The round a stored card says it was written in, or -1 when its name is no tag of `number`.
inline int roundOf(const QByteArray &record, qint64 number)
{
    const QStringList parts = TSchedaRicetta(record).text(TSchedaRicetta::Nome).split(u'/');
    bool ok = parts.size() == 2 && parts[0] == QString::number(number);
    const int round = ok ? parts[1].toInt(&ok) : -1;
    return ok ? round : -1;
}

} // namespace CrashCards
