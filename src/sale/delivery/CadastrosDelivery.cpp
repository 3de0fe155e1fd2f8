/*
 * Reads, checks and stores three per-store tables (fees, regions, delivery times) and switches the
 * two delivery-time settings. Each read goes through ler, which separates a failed query from an
 * absent row, and each save through gravar, which picks the insert or the update and writes the
 * audit row after success. The public functions supply only the SQL, the values and the module
 * number. Nothing is kept between calls; the store comes in as a parameter, except in the settings
 * change, which uses the terminal's own store.
 */
#include "sale/delivery/CadastrosDelivery.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <functional>

namespace CadastrosDelivery {

namespace {

// These numbers label the audit rows, so AuditarExclusao must be given the same ones for a table's
// deletions to sit with its inserts and updates.
constexpr int kModuloTaxa = 22, kModuloRegiao = 23, kModuloTempo = 24;

// LerTaxa compares with "S" only, so any other text in the column reads back as false.
QString sn(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

// The SQL passed in must use the names :LOJ and :COD. `encontrado` is assigned only when the query
// worked, so it means nothing after a false.
bool ler(const QString &sql, int loja, int codigo, DataSetPtr &ds, bool &encontrado)
{
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", codigo}}) != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    return true;
}

// An insert tried again with the next code while the code is taken; an update as it comes.
bool gravar(int loja, int &codigo, bool inclusao, const QString &insert, const QString &update, SqlParams params, int modulo,
            const QString &texto)
{
    params.push_back({"LOJ", loja});
    params.push_back({"COD", codigo});
    // The position of COD is kept because the insert loop replaces that value in place; nothing
    // may be inserted before it in the list afterwards.
    const size_t posCodigo = params.size() - 1;
    quint8 r;
    if (inclusao) {
        // Only a duplicate key repeats the insert; success or another error leaves the loop. With
        // codes 7 and 8 taken, a call with 7 tries 7, 8 and 9, and `codigo` ends as 9.
        for (;;) {
            r = MDDatabase->ExecutarSQL(insert, 3, TMDDatabase::ibtPrincipal, params);
            if (r != TMDDatabase::rsChaveDuplicada)
                break;
            // The caller's variable and the bound parameter move together, so the audit text below
            // carries the code really stored.
            params[posCodigo].second = ++codigo;
        }
    } else {
        r = MDDatabase->ExecutarSQL(update, 3, TMDDatabase::ibtPrincipal, params);
    }
    // The audit row records a change that was stored: a refused update leaves none, so that the
    // log never shows what did not happen.
    if (r != TMDDatabase::rsOk)
        return false;
    // The action is 1 for an insert and 2 for an update; AuditarExclusao uses 3. Code 9 with the
    // text "Centro" is logged as "9 - Centro".
    MDLogs->GravarLogBD(loja, modulo, inclusao ? 1 : 2, QString::number(codigo) + QStringLiteral(" - ") + texto);
    return true;
}

} // namespace

// The two ways of charging may be on together, and each amount is checked only while its own way
// is on. The first refusal found is returned.
QString ValidarTaxa(const Taxa &t)
{
    if (!t.TXE_TRABVALOR && !t.TXE_TRABPERCENTUAL)
        return QStringLiteral("Selecione uma opção de trabalho. \nIndique se irá trabalhar com valor e/ou percentual.");
    if (t.TXE_TRABVALOR && t.TXE_VALOR < Currency())
        return QStringLiteral("Digite um valor maior ou igual a zero.");
    // Zero is refused here though it is accepted as a fixed value above.
    if (t.TXE_TRABPERCENTUAL && t.TXE_PERCENTUAL <= Currency())
        return QStringLiteral("Digite um Percentual maior que zero.");
    if (t.TXE_TRABPERCENTUAL && t.TXE_PERCENTUAL > Currency(99))
        return QStringLiteral("Digite um Percentual menor que 100%.");
    return {};
}

// After a false `t` is as the caller left it. A row that is not there gives true and a default
// Taxa, which has the fixed value switched on.
bool LerTaxa(int loja, int codigo, Taxa &t, bool &encontrado)
{
    DataSetPtr ds;
    if (!ler(QStringLiteral("SELECT TXE_REFERENCIA, TXE_VALOR, TXE_TRABVALOR, TXE_TRABPERCENTUAL, TXE_PERCENTUAL FROM CADTAXAENTREGA "
                            "WHERE LOJ_CODIGO = :LOJ AND TXE_CODIGO = :COD"),
             loja, codigo, ds, encontrado))
        return false;
    t = Taxa{};
    if (encontrado) {
        t.TXE_REFERENCIA = ds->FieldByName(QStringLiteral("TXE_REFERENCIA")).asString();
        t.TXE_VALOR = ds->FieldByName(QStringLiteral("TXE_VALOR")).asCurrency();
        t.TXE_TRABVALOR = ds->FieldByName(QStringLiteral("TXE_TRABVALOR")).asString() == QLatin1String("S");
        t.TXE_TRABPERCENTUAL = ds->FieldByName(QStringLiteral("TXE_TRABPERCENTUAL")).asString() == QLatin1String("S");
        t.TXE_PERCENTUAL = ds->FieldByName(QStringLiteral("TXE_PERCENTUAL")).asCurrency();
    }
    return true;
}

bool LerRegiao(int loja, int codigo, Regiao &r, bool &encontrado)
{
    DataSetPtr ds;
    if (!ler(QStringLiteral("SELECT REG_NOME, TXE_CODIGO FROM CADREGIAO WHERE LOJ_CODIGO = :LOJ AND REG_CODIGO = :COD"), loja, codigo, ds,
             encontrado))
        return false;
    // Reset only after a successful read, so no field of an earlier region survives when the row
    // is absent.
    r = Regiao{};
    if (encontrado) {
        r.REG_NOME = ds->FieldByName(QStringLiteral("REG_NOME")).asString();
        r.TXE_CODIGO = int(ds->FieldByName(QStringLiteral("TXE_CODIGO")).asInteger());
    }
    return true;
}

bool LerTempo(int loja, int codigo, Tempo &t, bool &encontrado)
{
    DataSetPtr ds;
    if (!ler(QStringLiteral("SELECT TVD_DESCRICAO, TVD_TEMPO FROM CADTEMPODELIVERY WHERE LOJ_CODIGO = :LOJ AND TVD_CODIGO = :COD"), loja,
             codigo, ds, encontrado))
        return false;
    t = Tempo{};
    if (encontrado) {
        t.TVD_DESCRICAO = ds->FieldByName(QStringLiteral("TVD_DESCRICAO")).asString();
        t.TVD_TEMPO = int(ds->FieldByName(QStringLiteral("TVD_TEMPO")).asInteger());
    }
    return true;
}

// Insert and update share the same parameter names, so one list serves both. The options are
// stored as given: ValidarTaxa is the caller's step.
bool GravarTaxa(int loja, int &codigo, bool inclusao, const Taxa &t)
{
    return gravar(loja, codigo, inclusao,
                  QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_VALOR, TXE_TRABVALOR, "
                                 "TXE_TRABPERCENTUAL, TXE_PERCENTUAL) VALUES (:LOJ, :COD, :REF, :VAL, :TV, :TP, :PER)"),
                  QStringLiteral("UPDATE CADTAXAENTREGA SET TXE_REFERENCIA = :REF, TXE_VALOR = :VAL, TXE_TRABVALOR = :TV, "
                                 "TXE_TRABPERCENTUAL = :TP, TXE_PERCENTUAL = :PER WHERE LOJ_CODIGO = :LOJ AND TXE_CODIGO = :COD"),
                  {{"REF", t.TXE_REFERENCIA},
                   {"VAL", t.TXE_VALOR},
                   {"TV", sn(t.TXE_TRABVALOR)},
                   {"TP", sn(t.TXE_TRABPERCENTUAL)},
                   {"PER", t.TXE_PERCENTUAL}},
                  kModuloTaxa, t.TXE_REFERENCIA);
}

// The region keeps only the fee's code, not its amounts, so a change to the fee needs no change
// here.
bool GravarRegiao(int loja, int &codigo, bool inclusao, const Regiao &r)
{
    return gravar(loja, codigo, inclusao,
                  QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, TXE_CODIGO, REG_NOME) VALUES (:LOJ, :COD, :TXE, :NOME)"),
                  QStringLiteral("UPDATE CADREGIAO SET REG_NOME = :NOME, TXE_CODIGO = :TXE WHERE LOJ_CODIGO = :LOJ AND REG_CODIGO = :COD"),
                  {{"TXE", r.TXE_CODIGO}, {"NOME", r.REG_NOME}}, kModuloRegiao, r.REG_NOME);
}

bool GravarTempo(int loja, int &codigo, bool inclusao, const Tempo &t)
{
    return gravar(loja, codigo, inclusao,
                  QStringLiteral("INSERT INTO CADTEMPODELIVERY (LOJ_CODIGO, TVD_CODIGO, TVD_DESCRICAO, TVD_TEMPO) VALUES (:LOJ, :COD, :DESC, :TEMPO)"),
                  QStringLiteral("UPDATE CADTEMPODELIVERY SET TVD_DESCRICAO = :DESC, TVD_TEMPO = :TEMPO WHERE LOJ_CODIGO = :LOJ AND "
                                 "TVD_CODIGO = :COD"),
                  {{"DESC", t.TVD_DESCRICAO}, {"TEMPO", t.TVD_TEMPO}}, kModuloTempo, t.TVD_DESCRICAO);
}

// Writes the log row only; the deletion itself is the caller's, in the same "code - text" form
// that gravar uses.
void AuditarExclusao(int loja, int modulo, int codigo, const QString &texto)
{
    MDLogs->GravarLogBD(loja, modulo, 3, QString::number(codigo) + QStringLiteral(" - ") + texto);
}

bool AlterarTemposEmServico(int producao, int entrega)
{
    // This store's settings only: the delivery times are registered per store, so a code chosen
    // here names this store's entries and would point another store's orders at times that are
    // not theirs (or at none). Written even when the store has no row yet, so that the choice is
    // never silently dropped.
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (:LOJ, :K, :V) "
                                       "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Production is written before delivery, and the first refused write ends the function without
    // reloading the settings.
    for (const auto &[chave, valor] : {std::pair{"CFG_DELTEMPOPRODUCAO", producao}, std::pair{"CFG_DELTEMPOENTREGA", entrega}})
        if (MDDatabase->ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal,
                                    {{"LOJ", MDIdentity->iLojaPadrao}, {"K", QString::fromLatin1(chave)}, {"V", QString::number(valor)}})
            != TMDDatabase::rsOk)
            return false;
    // A false from here means that the reload failed, although both values are already stored.
    return MDSettings->CarregarConfigGeral();
}

} // namespace CadastrosDelivery
