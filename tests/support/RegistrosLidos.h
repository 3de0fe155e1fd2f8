#pragma once
// The records an attachment has read so far, as the engine counts them (MON$RECORD_STATS): the
// tests of hot paths compare two readings around an operation, so they depend on no timing.
#include "core/db/FbClient.h"

#include <QString>

inline qint64 registrosLidosDaConexao(FbAttachment *att)
{
    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS AS N FROM MON$ATTACHMENTS A "
                                                         "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                                         "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    tr->commit();
    return ds->FieldByName(QStringLiteral("N")).asInteger();
}
