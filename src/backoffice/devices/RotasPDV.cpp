/*
 * Creates, reads and updates the rows that tie a terminal to its printers, reports and print
 * departments. Preencher() takes the table and column names from definicao(), adds the missing
 * rows in one transaction and then reads the full set. The Gravar functions and CopiarPortas()
 * only run UPDATEs, so they count on Preencher() having created the rows for that terminal. All of
 * them work on the database reached through the given TMDCore and keep no state of their own
 * between calls.
 */
#include "backoffice/devices/RotasPDV.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDConfigFiscal.h"

namespace RotasPDV {

namespace {

// The differences between the three routings, as pieces of SQL text. They are spliced into the
// statements with arg(), so they must stay constants of the code; stores, terminals and other data
// go in as parameters.
struct Definicao
{
    QString rota;       // routing table
    QString cadastro;   // registration table
    QString chave;      // code column
    QString descricao;  // description column of the registration
    // Must match `valores` and `valoresCopia` in number and order: "IMP_MARCAMOD, IMP_PORTA" goes
    // with "C.IMP_MARCAMOD, ' '".
    QString colunas;    // columns written besides the key, in an insert
    QString valores;    // their values for a new row
    // The values when the row is copied from another terminal. They may use the alias R of the
    // routing table, where `valores` uses C of the registration.
    QString valoresCopia;
    // Both filters begin with " AND" because they are appended to a WHERE that already has
    // conditions; empty means no restriction.
    QString filtroCadastro; // on the registration rows (C): which of them are configured
    QString filtroRota;     // the same on routing rows (R)
};

Definicao definicao(TMDCore &m, Tipo t)
{
    if (t == Tipo::Relatorios) {
        // In the fiscal homologation mode only the reports it enables are configured.
        const bool homologacao = MDConfigFiscal(m).gb_SISTHMLG;
        // A null REL_HAB counts as enabled. The routing table is filtered through EXISTS on the
        // registration, as the insert that copies rows reads only R and has no C to test.
        return {QStringLiteral("RELIMPRRELA"), QStringLiteral("CADRELATORIO"), QStringLiteral("REL_CODIGO"), QStringLiteral("REL_DESCRICAO"),
                QStringLiteral("IMP_CODIGO"), QStringLiteral("0"), QStringLiteral("0"),
                homologacao ? QStringLiteral(" AND COALESCE(C.REL_HAB, 'S') = 'S'") : QString(),
                homologacao ? QStringLiteral(" AND EXISTS (SELECT 1 FROM CADRELATORIO H WHERE H.LOJ_CODIGO = R.LOJ_CODIGO "
                                             "AND H.REL_CODIGO = R.REL_CODIGO AND COALESCE(H.REL_HAB, 'S') = 'S')")
                            : QString()};
    }
    // Even a copied printer row starts with a blank port: only the set of printers comes from the
    // other terminal, and its ports come through CopiarPortas().
    if (t == Tipo::Impressoras)
        return {QStringLiteral("RELIMPRPDV"), QStringLiteral("CADIMPRESSORA"), QStringLiteral("IMP_CODIGO"), QStringLiteral("IMP_MARCAMOD"),
                QStringLiteral("IMP_MARCAMOD, IMP_PORTA"), QStringLiteral("C.IMP_MARCAMOD, ' '"), QStringLiteral("R.IMP_MARCAMOD, ' '"),
                {}, {}};
    // RID_FISCAL is not among the written columns, so neither insert carries over the fiscal flag
    // of another terminal.
    return {QStringLiteral("RELIMPRDEPTO"), QStringLiteral("CADDEPTOIMPRESSAO"), QStringLiteral("DPI_CODIGO"), QStringLiteral("DPI_DESCRICAO"),
            QStringLiteral("IMP_CODIGO"), QStringLiteral("0"), QStringLiteral("0"), {}, {}};
}

// Runs on ibtPrincipal, the component on which Preencher() opens its transaction, so that both
// inserts are confirmed or cancelled together.
bool executar(TMDDatabase &db, const QString &sql, const SqlParams &p)
{
    return db.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk;
}

} // namespace

// Opening a terminal again is harmless to its rows: the copy runs only when it has none, and the
// second insert adds only missing codes. A true result does not promise rows, so the caller has to
// look at `vazio` as well.
bool Preencher(TMDCore &m, Tipo tipo, int loja, int pdv, std::vector<Linha> &linhas, bool &vazio)
{
    linhas.clear();
    vazio = false;
    TMDDatabase &db = MDDatabase(m);
    const Definicao d = definicao(m, tipo);
    const SqlParams lp{{"LOJ", loja}, {"PDV", pdv}};
    DataSetPtr ds;
    // Counted before the transaction starts, so the early returns leave none open. The filter
    // counts too: in homologation mode a store whose reports are all disabled is reported as
    // empty.
    if (db.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM %1 C WHERE C.LOJ_CODIGO = :LOJ%2").arg(d.cadastro, d.filtroCadastro), ds,
                     TMDDatabase::ibtAuxiliar,
                     {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->FieldByName(QStringLiteral("N")).asInteger() == 0) {
        vazio = true;
        return true;
    }
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    bool ok = db.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV").arg(d.rota), ds,
                           TMDDatabase::ibtPrincipal, lp)
              == TMDDatabase::rsOk;
    // With terminals 2 and 5 configured, opening 9 copies the rows of 2. If 2 has printers 1 and 2
    // and the store registered 1, 2 and 4, the next insert adds 4. When no other terminal has
    // rows, MIN gives null, nothing is copied and the next insert supplies the whole set.
    if (ok && ds->FieldByName(QStringLiteral("N")).asInteger() == 0) {
        // First configuration: the set of rows of the lowest-numbered configured terminal.
        ok = executar(db,
                      QStringLiteral("INSERT INTO %1 (LOJ_CODIGO, PDV_CODIGO, %2, %3) SELECT R.LOJ_CODIGO, :PDV, R.%2, %4 FROM %1 R "
                                     "WHERE R.LOJ_CODIGO = :LOJ AND R.PDV_CODIGO = (SELECT MIN(X.PDV_CODIGO) FROM %1 X "
                                     "WHERE X.LOJ_CODIGO = :LOJ AND X.PDV_CODIGO <> :PDV)%5")
                          .arg(d.rota, d.chave, d.colunas, d.valoresCopia, d.filtroRota),
                      lp);
    }
    // Then whatever the store registered that the terminal still lacks.
    ok = ok
         && executar(db,
                     QStringLiteral("INSERT INTO %1 (LOJ_CODIGO, PDV_CODIGO, %2, %3) SELECT C.LOJ_CODIGO, :PDV, C.%2, %4 FROM %5 C "
                                    "WHERE C.LOJ_CODIGO = :LOJ AND C.%2 NOT IN (SELECT R.%2 FROM %1 R WHERE R.LOJ_CODIGO = :LOJ "
                                    "AND R.PDV_CODIGO = :PDV)%6")
                         .arg(d.rota, d.chave, d.colunas, d.valores, d.cadastro, d.filtroCadastro),
                     lp);
    // A failure in either insert undoes both, so the terminal is not left with half a set, which
    // would make the next opening skip the copy.
    if (!ok) {
        db.CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    // Confirmed before the rows are read, because the query below goes through ibtAuxiliar and not
    // through the component that holds the transaction.
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);

    // Reports use an inner join, so a row whose report is no longer registered is not listed;
    // printers and departments use LEFT JOIN and still appear, with no description. The null
    // RID_FISCAL gives reports the same columns as departments, so one reading loop serves both.
    const QString sql = tipo == Tipo::Relatorios
                            ? QStringLiteral("SELECT R.REL_CODIGO AS CODIGO, C.REL_DESCRICAO AS DESCRICAO, R.IMP_CODIGO, "
                                             "CAST(NULL AS CHAR(1)) AS RID_FISCAL, I.IMP_MARCAMOD FROM RELIMPRRELA R "
                                             "JOIN CADRELATORIO C ON C.LOJ_CODIGO = R.LOJ_CODIGO AND C.REL_CODIGO = R.REL_CODIGO "
                                             "LEFT JOIN CADIMPRESSORA I ON I.LOJ_CODIGO = R.LOJ_CODIGO AND I.IMP_CODIGO = R.IMP_CODIGO "
                                             "WHERE R.LOJ_CODIGO = :LOJ AND R.PDV_CODIGO = :PDV%1 ORDER BY R.REL_CODIGO")
                                  .arg(d.filtroCadastro)
                        : tipo == Tipo::Impressoras
                            ? QStringLiteral("SELECT R.IMP_CODIGO AS CODIGO, C.IMP_MARCAMOD AS DESCRICAO, R.IMP_PORTA FROM RELIMPRPDV R "
                                             "LEFT JOIN CADIMPRESSORA C ON C.LOJ_CODIGO = R.LOJ_CODIGO AND C.IMP_CODIGO = R.IMP_CODIGO "
                                             "WHERE R.LOJ_CODIGO = :LOJ AND R.PDV_CODIGO = :PDV ORDER BY R.IMP_CODIGO")
                            : QStringLiteral("SELECT R.DPI_CODIGO AS CODIGO, D.DPI_DESCRICAO AS DESCRICAO, R.IMP_CODIGO, R.RID_FISCAL, "
                                             "I.IMP_MARCAMOD FROM RELIMPRDEPTO R "
                                             "LEFT JOIN CADDEPTOIMPRESSAO D ON D.LOJ_CODIGO = R.LOJ_CODIGO AND D.DPI_CODIGO = R.DPI_CODIGO "
                                             "LEFT JOIN CADIMPRESSORA I ON I.LOJ_CODIGO = R.LOJ_CODIGO AND I.IMP_CODIGO = R.IMP_CODIGO "
                                             "WHERE R.LOJ_CODIGO = :LOJ AND R.PDV_CODIGO = :PDV ORDER BY R.DPI_CODIGO");
    if (db.Consultar(sql, ds, TMDDatabase::ibtAuxiliar, lp) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.codigo = int(ds->FieldByName(QStringLiteral("CODIGO")).asInteger());
        l.descricao = ds->FieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
        if (tipo == Tipo::Impressoras) {
            // Kept untrimmed, unlike the other texts, so a row without a port yields the single
            // blank stored in it.
            l.porta = ds->FieldByName(QStringLiteral("IMP_PORTA")).asString();
        } else {
            // The printer name comes from a LEFT JOIN, so a row with code 0 and no printer
            // registered under 0 gets an empty `marcaModelo`.
            l.impressora = int(ds->FieldByName(QStringLiteral("IMP_CODIGO")).asInteger());
            l.marcaModelo = ds->FieldByName(QStringLiteral("IMP_MARCAMOD")).asString().trimmed();
            l.fiscal = ds->FieldByName(QStringLiteral("RID_FISCAL")).asString().trimmed().toUpper();
        }
        linhas.push_back(l);
    }
    return true;
}

// " com3 " is stored as "COM3". A text of blanks only becomes one blank, the same value that
// Preencher() gives a new row.
bool GravarPorta(TMDCore &m, int loja, int pdv, int impressora, const QString &porta)
{
    const QString p = porta.trimmed().isEmpty() ? QStringLiteral(" ") : porta.trimmed().toUpper();
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE RELIMPRPDV SET IMP_PORTA = :P WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                                    "AND IMP_CODIGO = :IMP"),
                                     3, TMDDatabase::ibtPrincipal, {{"P", p}, {"LOJ", loja}, {"PDV", pdv}, {"IMP", impressora}})
           == TMDDatabase::rsOk;
}

// Only `codigo` and `impressora` of each row are used. Returning before confirmar() abandons the
// updates already made, and an empty list succeeds without changing anything.
bool GravarRelatorios(TMDCore &m, int loja, int pdv, const std::vector<Linha> &linhas)
{
    TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtPrincipal);
    for (const Linha &l : linhas)
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE RELIMPRRELA SET IMP_CODIGO = :IMP WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                                     "AND REL_CODIGO = :REL"),
                                      0, tr.componente(), {{"IMP", l.impressora}, {"LOJ", loja}, {"PDV", pdv}, {"REL", l.codigo}})
            != TMDDatabase::rsOk)
            return false;
    tr.confirmar();
    return true;
}

// The flag is trimmed and upper-cased, so " s " is stored as "S"; an empty one is written as null
// and erases the flag that was there.
bool GravarDepartamento(TMDCore &m, int loja, int pdv, int departamento, int impressora, const QString &fiscal)
{
    const QString f = fiscal.trimmed().toUpper();
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE RELIMPRDEPTO SET IMP_CODIGO = :IMP, RID_FISCAL = :F WHERE LOJ_CODIGO = :LOJ "
                                                    "AND PDV_CODIGO = :PDV AND DPI_CODIGO = :DPI"),
                                     3, TMDDatabase::ibtPrincipal,
                                     {{"IMP", impressora}, {"F", f.isEmpty() ? SqlValue() : SqlValue(f)}, {"LOJ", loja}, {"PDV", pdv},
                                      {"DPI", departamento}})
           == TMDDatabase::rsOk;
}

// Here an empty `fiscal` means "leave as is", not null as in GravarDepartamento(), and printer 0
// is a real change that removes the printer everywhere. With -1 and "n" the statement sets only
// RID_FISCAL, to "N".
bool GravarTodosDepartamentos(TMDCore &m, int loja, int pdv, int impressora, const QString &fiscal)
{
    QStringList sets;
    SqlParams p{{"LOJ", loja}, {"PDV", pdv}};
    // Each piece of the SET list is added together with its parameter, so the statement and the
    // parameters always name the same things.
    if (impressora >= 0) {
        sets << QStringLiteral("IMP_CODIGO = :IMP");
        p.emplace_back(QStringLiteral("IMP"), impressora);
    }
    if (!fiscal.isEmpty()) {
        sets << QStringLiteral("RID_FISCAL = :F");
        p.emplace_back(QStringLiteral("F"), fiscal.toUpper());
    }
    // With nothing to change the UPDATE would have an empty SET list, which is not valid SQL.
    if (sets.isEmpty())
        return true;
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE RELIMPRDEPTO SET %1 WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV")
                                         .arg(sets.join(QStringLiteral(", "))),
                                     3, TMDDatabase::ibtPrincipal, p)
           == TMDDatabase::rsOk;
}

bool CopiarPortas(TMDCore &m, int loja, int pdvDestino, int pdvOrigem, int &copiadas)
{
    copiadas = 0;
    TMDDatabase &db = MDDatabase(m);
    DataSetPtr ds;
    // The other terminal's own rows: none is what the operator is told; printers it has that this
    // terminal lacks are simply not copied.
    if (db.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM RELIMPRPDV O WHERE O.LOJ_CODIGO = :LOJ AND O.PDV_CODIGO = :ORIG"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"ORIG", pdvOrigem}})
        != TMDDatabase::rsOk)
        return false;
    // Counts the origin's rows, not the rows changed. With printers 1, 2 and 3 there and 2, 3 and
    // 4 here, ports 2 and 3 are copied, 4 keeps its own and `copiadas` is 3.
    const int n = int(ds->FieldByName(QStringLiteral("N")).asInteger());
    if (n == 0)
        return true;
    // The EXISTS is what protects the printers that the origin lacks: without it the subquery
    // would give null for them and wipe their ports.
    if (db.ExecutarSQL(QStringLiteral("UPDATE RELIMPRPDV D SET D.IMP_PORTA = (SELECT O.IMP_PORTA FROM RELIMPRPDV O WHERE O.LOJ_CODIGO = "
                                      "D.LOJ_CODIGO AND O.PDV_CODIGO = :ORIG AND O.IMP_CODIGO = D.IMP_CODIGO) WHERE D.LOJ_CODIGO = :LOJ "
                                      "AND D.PDV_CODIGO = :DEST AND EXISTS (SELECT 1 FROM RELIMPRPDV O WHERE O.LOJ_CODIGO = "
                                      "D.LOJ_CODIGO AND O.PDV_CODIGO = :ORIG AND O.IMP_CODIGO = D.IMP_CODIGO)"),
                       3, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"DEST", pdvDestino}, {"ORIG", pdvOrigem}})
        != TMDDatabase::rsOk)
        return false;
    copiadas = n;
    return true;
}

// A failed query also returns an empty list, so the result alone does not tell it from a store
// without printers.
std::vector<std::pair<int, QString>> ImpressorasLoja(TMDCore &m, int loja)
{
    std::vector<std::pair<int, QString>> l;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT IMP_CODIGO, IMP_MARCAMOD FROM CADIMPRESSORA WHERE LOJ_CODIGO = :LOJ ORDER BY IMP_CODIGO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return l;
    for (ds->First(); !ds->Eof(); ds->Next())
        l.emplace_back(int(ds->FieldByName(QStringLiteral("IMP_CODIGO")).asInteger()),
                       ds->FieldByName(QStringLiteral("IMP_MARCAMOD")).asString().trimmed());
    return l;
}

// Searches the whole list of the store for the code. `existe` tells a registered printer with a
// blank name from one that was not found, since both return an empty text.
QString MarcaModelo(TMDCore &m, int loja, int impressora, bool &existe)
{
    existe = false;
    for (const auto &[cod, marca] : ImpressorasLoja(m, loja))
        if (cod == impressora) {
            existe = true;
            return marca;
        }
    return {};
}

} // namespace RotasPDV
