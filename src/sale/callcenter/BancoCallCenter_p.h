#pragma once
// The database steps the call centre's order imports share (both layouts): reads and writes that
// throw on failure, so an import stops whole at its first fault, and registrations committed on
// the auxiliary transaction so they stay when the sale is rolled back.
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"

#include <stdexcept>

namespace BancoCallCenter {

inline int loja() { return MDIdentity->iLOJ_CODIGO > 0 ? MDIdentity->iLOJ_CODIGO : MDIdentity->iLojaPadrao; }

inline DataSetPtr consultar(const QString &sql, const SqlParams &p, quint8 comp = TMDDatabase::ibtAuxiliar)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, comp, p) != TMDDatabase::rsOk)
        throw std::runtime_error("Falha na leitura do banco de dados.");
    return ds;
}

inline void executar(const QString &sql, const SqlParams &p, quint8 transacao, quint8 comp)
{
    if (MDDatabase->ExecutarSQL(sql, transacao, comp, p) != TMDDatabase::rsOk)
        throw std::runtime_error("Falha na gravação do banco de dados.");
}

// A registration made on the way: on the auxiliary transaction, committed at once, so that it
// stays when the sale is rolled back.
inline void registrar(const QString &sql, const SqlParams &p) { executar(sql, p, 3, TMDDatabase::ibtAuxiliar); }

inline int contador(const char *campo)
{
    const int c = MDCounters->GerarControle(loja(), QString::fromLatin1(campo));
    if (c <= 0)
        throw std::runtime_error(QStringLiteral("Falha ao gerar o controle %1.").arg(QString::fromLatin1(campo)).toStdString());
    return c;
}

} // namespace BancoCallCenter
