/*
 * Lets row locks in the shared database decide between terminals: one function increments a
 * counter row and reads it back, the other consumes a row from a table of freed numbers. Both
 * write inside a TransacaoEscopo and call confirmar after the last step has succeeded, so an early
 * exit leaves the attempt unconfirmed. Neither function calls the other, so trying the freed
 * numbers before the counter is up to the caller.
 */
#include "invoice/nota/NumeracaoNFe.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <QElapsedTimer>
#include <QThread>

namespace NumeracaoNFe {

int GerarControleNFe(TMDCore &md, int LOJ_CODIGO, const QString &NFE_SERIE, int Modelo, int PrazoSegundos)
{
    TMDDatabase &db = MDDatabase(md);
    const SqlParams chave{{"L", LOJ_CODIGO}, {"S", NFE_SERIE}, {"M", Modelo}};
    {
        // A second terminal creating the same row at once meets the key: the row is there either way.
        const quint8 r = db.ExecutarSQL(QStringLiteral("INSERT INTO CONTROLENFE (LOJ_CODIGO, NFE_SERIE, NFE_MODELO, NFE_NUMERO) "
                                                       "SELECT :L, :S, :M, 0 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM "
                                                       "CONTROLENFE WHERE LOJ_CODIGO = :L AND NFE_SERIE = :S AND NFE_MODELO = :M)"),
                                        3, TMDDatabase::ibtPrincipal, chave);
        // Only rsErro stops here. Any other result goes on to the update, which needs the row to
        // exist whoever created it.
        if (r == TMDDatabase::rsErro)
            return -1;
    }
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        {
            // Every attempt gets its own scope, which ends before the sleep, so the wait is not
            // spent inside a refused transaction.
            TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
            // The update comes before the read because it takes the row lock; the SELECT in the
            // same transaction then sees this terminal's own increment. A row at 41 gives 42, and
            // a NULL counter gives 1.
            if (db.ExecutarSQL(QStringLiteral("UPDATE CONTROLENFE SET NFE_NUMERO = COALESCE(NFE_NUMERO, 0) + 1 "
                                              "WHERE LOJ_CODIGO = :L AND NFE_SERIE = :S AND NFE_MODELO = :M"),
                               0, tr.componente(), chave)
                == TMDDatabase::rsOk) {
                DataSetPtr ds;
                if (db.Consultar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = :L AND NFE_SERIE = :S "
                                                "AND NFE_MODELO = :M"),
                                 ds, tr.componente(), chave)
                        != TMDDatabase::rsOk
                    || ds->IsEmpty())
                    return -1;
                const int numero = int(ds->FieldByName(QStringLiteral("NFE_NUMERO")).asInteger());
                if (numero <= 0)
                    return -1;
                tr.confirmar();
                return numero;
            }
        }
        // Tested after an attempt, so at least one is made even with a limit of 0. The product is
        // computed in qint64, so a large number of seconds does not overflow int.
        if (relogio.elapsed() > qint64(PrazoSegundos) * 1000)
            return -1;
        QThread::msleep(200);
    }
}

bool ObterNumeroLivre(TMDCore &md, const QString &Serie, int Modelo, int &Numero)
{
    Numero = 0;
    TMDDatabase &db = MDDatabase(md);
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    DataSetPtr livres;
    // Lowest number first. This read is outside the locking transaction, so the list may be stale
    // and each candidate is checked again below.
    if (db.Consultar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFELIVRE WHERE LOJ_CODIGO = :L AND NFE_MODELO = :M "
                                    "AND NFE_SERIE = :S ORDER BY NFE_NUMERO"),
                     livres, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"M", Modelo}, {"S", Serie}})
        != TMDDatabase::rsOk)
        return false;
    for (livres->First(); !livres->Eof(); livres->Next()) {
        const int candidato = int(livres->FieldByName(QStringLiteral("NFE_NUMERO")).asInteger());
        const SqlParams chave{{"L", loja}, {"M", Modelo}, {"S", Serie}, {"N", candidato}};
        // The text starts with the seven characters of " WHERE ": the SELECT and DELETE use it
        // whole, while mid(7) hands TravaRegistro the bare condition.
        const QString onde = QStringLiteral(" WHERE LOJ_CODIGO = :L AND NFE_MODELO = :M AND NFE_SERIE = :S AND NFE_NUMERO = :N");
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        // The lock: a row another terminal holds refuses it (quietly), and that number is left to it.
        if (!db.TravaRegistro(QStringLiteral("CONTROLENFELIVRE"), QStringLiteral("NFE_NUMERO = NFE_NUMERO"),
                              onde.mid(7), false, tr.componente(), chave))
            continue;
        DataSetPtr ainda;
        if (db.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CONTROLENFELIVRE") + onde, ainda, tr.componente(), chave)
                != TMDDatabase::rsOk
            || ainda->FieldByName(QStringLiteral("N")).asInteger() != 1)
            continue; // taken meanwhile by another terminal
        if (db.ExecutarSQL(QStringLiteral("DELETE FROM CONTROLENFELIVRE") + onde, 0, tr.componente(), chave) != TMDDatabase::rsOk)
            continue;
        tr.confirmar();
        // Set after the confirmation, so a false return leaves Numero at 0.
        Numero = candidato;
        return true;
    }
    return false;
}

} // namespace NumeracaoNFe
