// The store's invoice numbers: CONTROLENFE holds the last number of each store, series and model;
// CONTROLENFELIVRE the numbers drawn and not used, handed out again before the counter advances.
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <QElapsedTimer>
#include <QThread>

namespace Nfce {

int TQfxNFCe::GerarControleNFe(TMDDatabase &db, int LOJ_CODIGO, const QString &NFE_SERIE, int Modelo, int esperaMs)
{
    const SqlParams chave{{"LOJ", LOJ_CODIGO}, {"SERIE", NFE_SERIE}, {"MODELO", Modelo}};
    {
        DataSetPtr ds;
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (db.Consultar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = :LOJ AND NFE_SERIE = :SERIE "
                                        "AND NFE_MODELO = :MODELO"),
                         ds, TMDDatabase::ibtPrincipal, chave)
            != TMDDatabase::rsOk)
            return -1;
        if (ds->IsEmpty()) {
            // A terminal that creates the same row at the same moment makes this a duplicate: the row is there.
            const quint8 rc = db.ExecutarSQL(QStringLiteral("INSERT INTO CONTROLENFE (LOJ_CODIGO, NFE_SERIE, NFE_MODELO) "
                                                            "VALUES (:LOJ, :SERIE, :MODELO)"),
                                             0, TMDDatabase::ibtPrincipal, chave);
            if (rc == TMDDatabase::rsErro)
                return -1;
        }
        tr.confirmar();
    }
    // One statement advances the counter and reads the new number; a terminal holding the row
    // makes it fail at once (no wait), and it is tried again until the wait is over.
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        DataSetPtr ds;
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (db.Consultar(QStringLiteral("UPDATE CONTROLENFE SET NFE_NUMERO = COALESCE(NFE_NUMERO, 0) + 1 WHERE "
                                        "LOJ_CODIGO = :LOJ AND NFE_SERIE = :SERIE AND NFE_MODELO = :MODELO "
                                        "RETURNING NFE_NUMERO"),
                         ds, TMDDatabase::ibtPrincipal, chave)
            == TMDDatabase::rsOk) {
            const int numero = ds->IsEmpty() ? -1 : int(ds->FieldByName(QStringLiteral("NFE_NUMERO")).asInteger());
            if (numero <= 0)
                return -1; // the row is gone, or held a number below 0
            tr.confirmar();
            return numero;
        }
        tr.cancelar();
        if (espera.elapsed() >= esperaMs)
            return -1;
        QThread::msleep(100);
    }
}

bool TQfxNFCe::ObterNumeroLivre(TMDDatabase &db, int LOJ_CODIGO, int Serie, int Modelo, int &Numero)
{
    Numero = 0;
    const SqlParams chave{{"LOJ", LOJ_CODIGO}, {"SERIE", QString::number(Serie)}, {"MODELO", Modelo}};
    std::vector<int> livres;
    {
        DataSetPtr ds;
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (db.Consultar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFELIVRE WHERE LOJ_CODIGO = :LOJ AND "
                                        "NFE_MODELO = :MODELO AND NFE_SERIE = :SERIE ORDER BY NFE_NUMERO"),
                         ds, TMDDatabase::ibtPrincipal, chave)
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            livres.push_back(int(ds->FieldByName(QStringLiteral("NFE_NUMERO")).asInteger()));
        tr.confirmar();
    }
    for (const int candidato : livres) {
        // Deleting the row is the claim: a row another terminal is taking refuses at once, a row
        // it has taken already deletes nothing.
        SqlParams p = chave;
        p.push_back({"NUMERO", candidato});
        DataSetPtr ds;
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (db.Consultar(QStringLiteral("DELETE FROM CONTROLENFELIVRE WHERE LOJ_CODIGO = :LOJ AND NFE_MODELO = :MODELO AND "
                                        "NFE_SERIE = :SERIE AND NFE_NUMERO = :NUMERO RETURNING NFE_NUMERO"),
                         ds, TMDDatabase::ibtPrincipal, p)
                == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            tr.confirmar();
            Numero = candidato;
            return true;
        }
    }
    return false;
}

} // namespace Nfce
