/*
 * Maintains a store's justifications and the rules for their types and lengths. The type is a
 * single letter, which the combo functions convert to and from a position. Validar is separate
 * from the writes: Incluir and Alterar do not call it, so the caller must do so first. Incluir
 * looks for a free code inside a transaction scope, and Excluir sets the counter back to the
 * highest code left.
 */
#include "fiscal/invoice/nota/Justificativas.h"

#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"

#include <QStringList>

namespace Justificativas {

namespace {
constexpr int kModuloAuditoria = 29;
const QString kCampoContador = QStringLiteral("JUS_CODIGO");

// The types with the tight length limit; the comparison expects an upper-case letter without
// spaces.
bool curta(const QString &tipo)
{
    return tipo == QLatin1String("J") || tipo == QLatin1String("C");
}

void auditar(TMDCore &md, int loja, int acao, const Justificativa &j)
{
    MDLogs(md).GravarLogBD(loja, kModuloAuditoria, acao, QStringLiteral("%1 - %2").arg(j.codigo).arg(j.descricao));
}
} // namespace

const QStringList &ItensTipo()
{
    // TipoDoIndice takes the first character of each entry as the type, so an entry must begin
    // with its letter and keep the same position as in IndiceTipo.
    static const QStringList itens = {QStringLiteral("J - Contingência"), QStringLiteral("C - Cancelamento NFC-e/S@T"),
                                      QStringLiteral("D - Doação"), QStringLiteral("V - Cancelamento Venda")};
    return itens;
}

int IndiceTipo(const QString &tipo)
{
    static const QStringList letras = {QStringLiteral("J"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("V")};
    // Gives -1 for an empty or unknown letter, which Validar uses to detect that no type was
    // chosen.
    return int(letras.indexOf(tipo.trimmed().toUpper()));
}

QString TipoDoIndice(int indice)
{
    // Position 2 gives "D"; a position outside the list, such as -1, gives an empty string.
    return indice >= 0 && indice < ItensTipo().size() ? ItensTipo().at(indice).left(1) : QString();
}

int TamanhoMaximo(const QString &tipo)
{
    // An empty or unknown type also gets 80.
    return curta(tipo) ? 25 : 80;
}

bool Carregar(TMDCore &md, int loja, int codigo, Justificativa &j, bool &encontrada)
{
    encontrada = false;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO, JUS_ATIVO FROM CADJUSTIFICATIVA WHERE "
                                                "LOJ_CODIGO = :L AND JUS_CODIGO = :C"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"C", codigo}})
        != TMDDatabase::rsOk)
        return false;
    // Without a row, j keeps whatever the caller had in it, so encontrada must be checked before
    // using it.
    if (ds->IsEmpty())
        return true;
    encontrada = true;
    j.codigo = codigo;
    j.descricao = ds->Field(1).asString().trimmed();
    // Upper-cased so that the letter matches the exact comparison in curta.
    j.tipo = ds->Field(2).asString().trimmed().toUpper();
    // Anything but "S", an empty value included, reads as inactive.
    j.ativo = ds->Field(3).asString().trimmed() == QLatin1String("S");
    return true;
}

QString Validar(const Justificativa &j, QString &campo)
{
    // Set in advance because the description checks come first; the type check replaces it and
    // success clears it. An empty return value means valid.
    campo = QStringLiteral("descricao");
    const QString d = j.descricao.trimmed();
    if (d.isEmpty())
        return QStringLiteral("Preencha o campo DESCRIÇÃO.");
    // Lengths are measured on the trimmed text, and both limits are allowed: 15 and 25 characters
    // pass, 14 and 26 do not.
    if (curta(j.tipo)) {
        if (d.size() < 15)
            return QStringLiteral("O campo DESCRIÇÃO deve conter no mínimo 15 caracteres.");
        if (d.size() > 25)
            return QStringLiteral("O campo DESCRIÇÃO deve conter no máximo 25 caracteres.");
    }
    if (IndiceTipo(j.tipo) < 0) {
        campo = QStringLiteral("tipo");
        return QStringLiteral("Favor selecionar um tipo de justificativa.");
    }
    campo.clear();
    return {};
}

bool Incluir(TMDCore &md, int loja, Justificativa &j)
{
    TMDDatabase &db = MDDatabase(md);
    // Changed in the caller's object, so that j afterwards holds the text as stored and as
    // audited.
    j.descricao = j.descricao.trimmed().toUpper();
    if (j.codigo <= 0)
        return false;
    TransacaoEscopo tr(db, TMDDatabase::ibtAuxiliar2);
    // Preset to duplicate so that the first INSERT is attempted.
    quint8 r = TMDDatabase::rsChaveDuplicada;
    // A code another terminal stored meanwhile: the next one.
    for (; r == TMDDatabase::rsChaveDuplicada; ++j.codigo) {
        r = db.ExecutarSQL(QStringLiteral("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO, JUS_ATIVO) "
                                          "VALUES (:L, :C, :D, :T, :A)"),
                           0, TMDDatabase::ibtAuxiliar2,
                           {{"L", loja}, {"C", j.codigo}, {"D", j.descricao}, {"T", j.tipo}, {"A", QString::fromLatin1(j.ativo ? "S" : "N")}});
        // Breaking here skips the increment: with 7 taken and 8 free, j.codigo ends at 8, the code
        // the audit and the counter then use.
        if (r == TMDDatabase::rsOk)
            break;
    }
    // Any error other than a duplicate key ends the loop and arrives here.
    if (r != TMDDatabase::rsOk)
        return false; // rolled back by the scope; the error was shown
    tr.confirmar();
    auditar(md, loja, 1, j);
    (void)MDCounters(md).GerarControle(loja, kCampoContador, j.codigo); // raised when lower; the row is stored either way
    return true;
}

bool Alterar(TMDCore &md, int loja, const Justificativa &j)
{
    TMDDatabase &db = MDDatabase(md);
    const QString descricao = j.descricao.trimmed().toUpper();
    const bool ok = db.ExecutarSQL(QStringLiteral("UPDATE CADJUSTIFICATIVA SET JUS_DESCRICAO = :D, JUS_TIPO = :T, JUS_ATIVO = :A WHERE "
                                                  "LOJ_CODIGO = :L AND JUS_CODIGO = :C"),
                                   3, TMDDatabase::ibtAuxiliar2,
                                   {{"L", loja}, {"C", j.codigo}, {"D", descricao}, {"T", j.tipo},
                                    {"A", QString::fromLatin1(j.ativo ? "S" : "N")}})
                    == TMDDatabase::rsOk;
    // j is const and may hold the text as typed, so a copy carries the normalised description to
    // the audit.
    Justificativa log = j;
    log.descricao = descricao;
    auditar(md, loja, 2, log);
    return ok;
}

bool Excluir(TMDCore &md, int loja, const Justificativa &j)
{
    TMDDatabase &db = MDDatabase(md);
    // The delete must come before the maximum is read. Of codes 1 to 5, deleting 5 takes the
    // counter to 4, while deleting 3 leaves it at 5.
    if (db.ExecutarSQL(QStringLiteral("DELETE FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :L AND JUS_CODIGO = :C"), 3,
                       TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"C", j.codigo}})
        != TMDDatabase::rsOk)
        return false;
    auditar(md, loja, 3, j);
    // The counter follows the highest code left, so the deleted one is proposed again.
    return MDCounters(md).GerarControle(loja, kCampoContador, db.MaxCodigo(loja, kCampoContador, QStringLiteral("CADJUSTIFICATIVA")), true)
           >= 0;
}

} // namespace Justificativas
