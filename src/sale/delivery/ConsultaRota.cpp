/*
 * Builds a directions link from the store to a customer and hands it to a hook that opens it. Link
 * gathers both addresses, from the database or from the arguments, and gives an empty text when a
 * street or city is missing; ConsultarRota then stops before the hook.
 */
#include "sale/delivery/ConsultaRota.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"

MENDRO_REGISTRO_GANCHOS(ConsultaRota::Ganchos)

namespace ConsultaRota {

namespace {

// The map service's directions page takes the origin and the destination as the two path
// segments after "/maps/dir/"; the fixed parameter asks for the route by car.
const QString kServico = QStringLiteral("https://www.google.com/maps/dir/");
const QString kParametro = QStringLiteral("/data=!4m2!4m1!3e0");

// Filled by position, so the order of the members must match the braces in Link. It is also the
// order of the text: "Rua A, 10, Centro, Santos, SP".
struct Endereco
{
    QString rua, numero, bairro, cidade, uf;
    QString texto() const { return QStringList{rua, numero, bairro, cidade, uf}.join(QStringLiteral(", ")); }
};

// Trimming lets a column holding only spaces count as missing in the checks of Link.
QString texto(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QString::fromLatin1(campo)).asString().trimmed();
}

} // namespace

// A failed query or an absent row is not reported on its own: the address stays blank and the
// check at the end names what is missing.
QString Link(int CLI_CODIGO, int CID_CODIGO, const QString &Rua, const QString &Numero, const QString &Bairro)
{
    Endereco loja, cliente;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT L.LOJ_ENDERECO, L.LOJ_ENDNUM, L.LOJ_BAIRRO, C.CID_UF AS LOJ_UF, C.CID_NOME AS "
                                             "LOJ_CIDADE FROM CADLOJA L LEFT JOIN CADCIDADE C ON C.CID_CODIGO = L.CID_CODIGO WHERE "
                                             "L.LOJ_CODIGO = :LOJ"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        loja = {texto(ds, "LOJ_ENDERECO"), texto(ds, "LOJ_ENDNUM"), texto(ds, "LOJ_BAIRRO"), texto(ds, "LOJ_CIDADE"), texto(ds, "LOJ_UF")};
    // For a registered customer only the street can be overridden; number, district and city come
    // from the row.
    if (CLI_CODIGO > 0) {
        if (MDDatabase->Consultar(QStringLiteral("SELECT C.CLI_ENDERECO, C.CLI_ENDNUM, C.CLI_BAIRRO, I.CID_NOME AS CLI_CIDADE, I.CID_UF "
                                                 "AS CLI_UF FROM CADCLIENTE C LEFT JOIN CADCIDADE I ON I.CID_CODIGO = C.CID_CODIGO WHERE "
                                                 "C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty())
            cliente = {Rua.trimmed().isEmpty() ? texto(ds, "CLI_ENDERECO") : Rua.trimmed(), texto(ds, "CLI_ENDNUM"), texto(ds, "CLI_BAIRRO"),
                       texto(ds, "CLI_CIDADE"), texto(ds, "CLI_UF")};
    } else {
        cliente = {Rua.trimmed(), Numero.trimmed(), Bairro.trimmed(), {}, {}};
        if (MDDatabase->Consultar(QStringLiteral("SELECT CID_NOME, CID_UF FROM CADCIDADE WHERE CID_CODIGO = :CID"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"CID", CID_CODIGO}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            cliente.cidade = texto(ds, "CID_NOME");
            cliente.uf = texto(ds, "CID_UF");
        }
    }
    // The store is checked before the customer and the street before the city, so one message is
    // shown, for the first gap.
    const char *falta = loja.rua.isEmpty()      ? "Endereço da loja não foi encontrado."
                        : loja.cidade.isEmpty()    ? "Cidade da loja não foi encontrada."
                        : cliente.rua.isEmpty()    ? "Endereço do cliente não foi encontrado."
                        : cliente.cidade.isEmpty() ? "Cidade do cliente não foi encontrada."
                                                   : nullptr;
    if (falta) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(falta));
        return {};
    }
    // The cut falls on the end, so a long link loses the route parameter first. The fixed parts
    // take 51 characters, which leaves 208 for the two addresses.
    return (kServico + loja.texto() + QLatin1Char('/') + cliente.texto() + kParametro).left(259);
}

bool ConsultarRota(int CLI_CODIGO, int CID_CODIGO, const QString &Endereco, const QString &Numero, const QString &Bairro)
{
    const QString link = Link(CLI_CODIGO, CID_CODIGO, Endereco, Numero, Bairro);
    if (link.isEmpty())
        return false;
    // When the hook call yields no answer, the result is false.
    return chamarOuAvisar(Ganchos::instancia().AbrirLink, {true, QStringLiteral("A consulta de rota")}, link).value_or(false);
}

} // namespace ConsultaRota
