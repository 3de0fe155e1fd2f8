/*
 * Reads, checks and stores the discounts of one store in CADDESCONTO. A save is expected to pass
 * Validar first, since Incluir and Alterar do not call it. Each change that succeeds writes an
 * audit row, and inserting or deleting also adjusts the DSC_CODIGO counter from which codes are
 * proposed. Descriptions are trimmed, upper-cased and cut to 20 characters on the way in, and
 * values are rounded to two decimals.
 */
#include "loyalty/CadDesconto.h"

#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"

namespace CadDesconto {

namespace {

const QString kContador = QStringLiteral("DSC_CODIGO");

QString sn(bool v) { return QString::fromLatin1(v ? "S" : "N"); }

// Acao is 1 for an insert, 2 for an update and 3 for a delete. The text joins code and
// description, as in "12 - NATAL".
void auditar(TMDCore &m, int Loja, int Acao, const Desconto &d)
{
    MDLogs(m).GravarLogBD(Loja, 29, Acao, QString::number(d.DSC_CODIGO) + QStringLiteral(" - ") + d.DSC_DESCRICAO);
}

} // namespace

// The return value and Encontrado answer different questions: false means the query failed, true
// with Encontrado false means there is no such code. In both cases d keeps what it held.
bool Carregar(TMDCore &m, int Loja, int Codigo, Desconto &d, bool &Encontrado)
{
    Encontrado = false;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO FROM CADDESCONTO "
                                               "WHERE LOJ_CODIGO = :L AND DSC_CODIGO = :C"),
                                ds, TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"C", Codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty())
        return true;
    Encontrado = true;
    d.DSC_CODIGO = Codigo;
    // Fields are read by position, so the order of the SELECT list has to match these indexes.
    d.DSC_DESCRICAO = ds->Field(1).asString();
    // Any stored type other than "V" is read as a percentage, so the rest of the code meets only
    // "V" or "P".
    d.DSC_TIPO = ds->Field(2).asString() == QLatin1String("V") ? QStringLiteral("V") : QStringLiteral("P");
    d.DSC_VALOR = ds->Field(3).asCurrency();
    d.DSC_AUTGER = ds->Field(4).asString() == QLatin1String("S");
    d.DSC_ATIVO = ds->Field(5).asString() == QLatin1String("S");
    return true;
}

// The first failing check wins and decides which field gets the focus; campo is set on every path,
// Nenhum included. Zero is tested before negative because each has its own message.
QString Validar(const Desconto &d, Campo &campo)
{
    if (d.DSC_DESCRICAO.trimmed().isEmpty()) {
        campo = Campo::Descricao;
        return QStringLiteral("Preencha o campo DESCRIÇÃO.");
    }
    if (d.DSC_VALOR.isZero()) {
        campo = Campo::Valor;
        return QStringLiteral("Preencha o campo VALOR.");
    }
    if (d.DSC_VALOR.isNegative()) {
        campo = Campo::Valor;
        return QStringLiteral("O valor do desconto deve ser maior que zero.");
    }
    // The ceiling applies to percentages only; a "V" discount has no upper limit here. The
    // comparison is strict, so a percentage equal to the limit still passes.
    if (d.DSC_TIPO == QLatin1String("P") && d.DSC_VALOR > Currency::fromRaw(999900)) {
        campo = Campo::Tipo;
        return QStringLiteral("O percentual do desconto deve ser menor que 100%.");
    }
    campo = Campo::Nenhum;
    return {};
}

bool Incluir(TMDCore &m, int Loja, Desconto &d)
{
    TMDDatabase &db = MDDatabase(m);
    // The caller's own object is changed, so the screen can show the text as stored.
    d.DSC_DESCRICAO = d.DSC_DESCRICAO.trimmed().toUpper().left(20);
    // No code is drawn here: the caller must bring a positive one, and otherwise gets false
    // without a message.
    if (d.DSC_CODIGO <= 0)
        return false;
    TransacaoEscopo tr(db, TMDDatabase::ibtAuxiliar);
    // Starts as a duplicate so that the loop runs at least once.
    quint8 r = TMDDatabase::rsChaveDuplicada;
    // A code another terminal stored meanwhile: the next one.
    for (; r == TMDDatabase::rsChaveDuplicada; ++d.DSC_CODIGO) {
        // If code 7 is taken, the insert reports a duplicate, the loop steps to 8 and tries again.
        // Success leaves by break, before the increment, so d holds the code that was really used.
        // Any error other than a duplicate key ends the loop.
        r = db.ExecutarSQL(QStringLiteral("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_ATIVO, DSC_AUTGER, "
                                          "DSC_VALOR) VALUES (:L, :C, :D, :T, :A, :G, :V)"),
                           0, TMDDatabase::ibtAuxiliar,
                           {{"L", Loja}, {"C", d.DSC_CODIGO}, {"D", d.DSC_DESCRICAO}, {"T", d.DSC_TIPO}, {"A", sn(d.DSC_ATIVO)},
                            {"G", sn(d.DSC_AUTGER)}, {"V", d.DSC_VALOR.roundTo(2, Currency::Rounding::HalfUp)}});
        if (r == TMDDatabase::rsOk)
            break;
    }
    if (r != TMDDatabase::rsOk)
        return false; // rolled back by the scope; the error was shown
    // Audit and counter come after the commit, when the final code is known, and neither of them
    // changes the answer.
    tr.confirmar();
    auditar(m, Loja, 1, d);
    (void)MDCounters(m).GerarControle(Loja, kContador, d.DSC_CODIGO); // raised when lower; the row is stored either way
    return true;
}

bool Alterar(TMDCore &m, int Loja, const Desconto &d)
{
    // Works on a copy: the caller's discount keeps its typed text, while the row and the audit get
    // the normalised one.
    Desconto g = d;
    g.DSC_DESCRICAO = d.DSC_DESCRICAO.trimmed().toUpper().left(20);
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADDESCONTO SET DSC_DESCRICAO = :D, DSC_TIPO = :T, DSC_ATIVO = :A, DSC_AUTGER = :G, "
                                                 "DSC_VALOR = :V WHERE LOJ_CODIGO = :L AND DSC_CODIGO = :C"),
                                  3, TMDDatabase::ibtAuxiliar,
                                  {{"L", Loja}, {"C", g.DSC_CODIGO}, {"D", g.DSC_DESCRICAO}, {"T", g.DSC_TIPO}, {"A", sn(g.DSC_ATIVO)},
                                   {"G", sn(g.DSC_AUTGER)}, {"V", g.DSC_VALOR.roundTo(2, Currency::Rounding::HalfUp)}})
        != TMDDatabase::rsOk)
        return false;
    auditar(m, Loja, 2, g);
    return true;
}

bool Excluir(TMDCore &m, int Loja, const Desconto &d)
{
    TMDDatabase &db = MDDatabase(m);
    if (db.ExecutarSQL(QStringLiteral("DELETE FROM CADDESCONTO WHERE LOJ_CODIGO = :L AND DSC_CODIGO = :C"), 3, TMDDatabase::ibtPrincipal,
                       {{"L", Loja}, {"C", d.DSC_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    auditar(m, Loja, 3, d);
    // The highest code is read after the delete: with codes 1 to 9, deleting 9 gives 8. The result
    // also depends on the counter, as a negative answer from it makes this false.
    return MDCounters(m).GerarControle(Loja, kContador, db.MaxCodigo(Loja, kContador, QStringLiteral("CADDESCONTO")), true) >= 0;
}

} // namespace CadDesconto
