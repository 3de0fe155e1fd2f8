/*
 * Looks up customers of the installation's store for the sale terminals, by code, phone, name or
 * card number. Nothing is kept between calls: each function runs its own query through MDDatabase
 * with bound parameters and hands the result back in its out parameters. A failed read and a
 * search without rows both end in false, so a caller cannot tell them apart from the answer. Two
 * functions go beyond the query: the name and phone lookup may open the customer search screen,
 * and the card lookup may ask TMDContaCliente for the balance.
 */
#include "customers/TmdCliente.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TelasCliente.h"

namespace TmdCliente {

namespace {

// An empty text has no digit and gives false. A stored document that kept just its separators,
// such as "   .   .   -  ", gives false too, while "12" gives true.
bool temDigito(const QString &s)
{
    for (QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

bool DadosCliente(int CLI_CODIGO, DadosClienteVenda &d)
{
    // No such customer leaves the record empty, as a caller expects; the answer is then false, not
    // true, so the delivery order, its receipt and the phone lookup never take a customer deleted
    // at another terminal (or a failed read) for a customer with a blank name and address.
    d = DadosClienteVenda{};
    DataSetPtr ds;
    // The LEFT JOINs keep the customer's row when it has no fee, street, city or document, and
    // those columns then come back null. IsEmpty is asked after the status check because a failed
    // query leaves no result to look at.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT CLI.CLI_NOME, CLI.CLI_ENDERECO, CLI.CLI_ENDNUM, CLI.CLI_COMPL, CLI.CLI_BAIRRO, CLI.CLI_CEP, "
                           "CLI.CLI_REFERENCIA, CLI.CLI_OBSERVACAO, CLI.CLI_FONE, CLI.CLI_DTNASC, CLI.CLI_DTCAD, CLI.CLI_DTULTPED, "
                           "CLI.CLI_BRINDE, CLI.CLI_BLOQUEADO, CLI.CLI_HISTORICO, CLI.CLI_DOTZID, CLI.DOC_CODIGO, "
                           "TXE.TXE_VALOR, L.LGR_LOGRADOURO, L.LGR_CEP, L.LGR_SETOR, T.TPL_DESCRICAO, "
                           "I.CID_NOME AS CLI_CIDADE, I.CID_UF AS CLI_UF, D.DOI_CODIGO, D.DOC_DOCUMENTO "
                           "FROM CADCLIENTE CLI "
                           "LEFT JOIN CADTAXAENTREGA TXE ON TXE.LOJ_CODIGO = CLI.LOJ_CODIGO AND TXE.TXE_CODIGO = CLI.TXE_CODIGO "
                           "LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = CLI.LOJ_CODIGO AND L.LGR_CODIGO = CLI.LGR_CODIGO "
                           "LEFT JOIN CADTIPOLOGRADOURO T ON T.LOJ_CODIGO = L.LOJ_CODIGO AND T.TPL_CODIGO = L.TPL_CODIGO "
                           "LEFT JOIN CADCIDADE I ON I.CID_CODIGO = CLI.CID_CODIGO "
                           "LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = CLI.LOJ_CODIGO AND D.DOC_CODIGO = CLI.DOC_CODIGO "
                           "WHERE CLI.LOJ_CODIGO = :LOJ AND CLI.CLI_CODIGO = :CLI"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    auto t = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString(); };
    d.CLI_CODIGO = CLI_CODIGO;
    d.CLI_NOME = t("CLI_NOME");
    // A null number becomes an empty text, so the address line does not show a number that was not
    // recorded.
    const QString numero = ds->FieldByName(QStringLiteral("CLI_ENDNUM")).isNull() ? QString() : t("CLI_ENDNUM");
    const QString rua = t("LGR_LOGRADOURO").trimmed();
    const bool areaAtuacao = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTRABAREAATUACAO")).toUpper() == QLatin1String("S");
    if (areaAtuacao) {
        const QString setor = t("LGR_SETOR").trimmed();
        // Sector "12" with reference "PORTAO AZUL" gives "(12) PORTAO AZUL". Without a sector the
        // reference stands alone, with no empty brackets.
        d.CLI_REFERENCIA = ((setor.isEmpty() ? QString() : QLatin1Char('(') + setor + QStringLiteral(") ")) + t("CLI_REFERENCIA")).trimmed();
        if (!rua.isEmpty()) {
            // Type "RUA", street "DAS FLORES" and number 120 give "RUA DAS FLORES N. 120". The
            // outer trim removes the leading blank left when the street has no type. The postal
            // code comes from the registry's street here, not from the customer's row.
            d.CLI_ENDERECO = (t("TPL_DESCRICAO").trimmed() + QLatin1Char(' ') + rua + QStringLiteral(" N. ") + numero).trimmed();
            d.CLI_CEP = t("LGR_CEP");
        } else {
            // A customer not yet tied to a registered street keeps the typed address and its own
            // postal code, even in a store that works by trade area.
            d.CLI_ENDERECO = t("CLI_ENDERECO") + QStringLiteral(" N. ") + numero;
            d.CLI_CEP = t("CLI_CEP");
        }
    } else {
        d.CLI_ENDERECO = t("CLI_ENDERECO") + QStringLiteral(" N. ") + numero;
        d.CLI_CEP = t("CLI_CEP");
        d.CLI_REFERENCIA = t("CLI_REFERENCIA");
    }
    d.CLI_COMPL = t("CLI_COMPL");
    d.CLI_BAIRRO = t("CLI_BAIRRO");
    d.CLI_CIDADE = t("CLI_CIDADE");
    d.CLI_UF = t("CLI_UF");
    d.CLI_OBSERVACAO = t("CLI_OBSERVACAO");
    d.CLI_FONE = t("CLI_FONE");
    d.CLI_DTNASC = ds->FieldByName(QStringLiteral("CLI_DTNASC")).asDate();
    d.CLI_DTCAD = ds->FieldByName(QStringLiteral("CLI_DTCAD")).asDate();
    d.CLI_DTULTPED = ds->FieldByName(QStringLiteral("CLI_DTULTPED")).asDate();
    d.CLI_BRINDE = t("CLI_BRINDE");
    d.CLI_BLOQUEADO = t("CLI_BLOQUEADO");
    d.CLI_HISTORICO = t("CLI_HISTORICO");
    d.CLI_DOTZID = t("CLI_DOTZID");
    d.TXE_VALOR = ds->FieldByName(QStringLiteral("TXE_VALOR")).asCurrency();
    d.DOC_CODIGO = int(ds->FieldByName(QStringLiteral("DOC_CODIGO")).asInteger());
    d.DOI_CODIGO = int(ds->FieldByName(QStringLiteral("DOI_CODIGO")).asInteger());
    d.DOC_DOCUMENTO = temDigito(t("DOC_DOCUMENTO")) ? t("DOC_DOCUMENTO") : QString();
    return true;
}

// FIRST 1 is enough because just the existence matters. A failed read also answers false, so false
// alone does not prove that the phone is free.
bool ConsCliFone(const QString &Fone)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_FONE = :FONE"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"FONE", Fone}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

// One match returns its code at once; several are left to the search screen in modes "D" and "TS".
// In other modes the answer is true with code 0, so a caller must look at the code as well as at
// the answer.
bool ConsCliNomeFone(const QString &Chave, QChar Tipo, int &CLI_CODIGO, const QString &Modo)
{
    CLI_CODIGO = 0;
    const bool nome = Tipo == u'N';
    DataSetPtr ds;
    // The phone is compared as typed (LIKE, so "%" and "_" stay wildcards); the part before the
    // first wildcard also goes as STARTING WITH, which the phone index answers (a parameter of
    // LIKE alone makes the database read every customer of the store).
    qsizetype prefixo = Chave.size();
    // Finds the earliest wildcard of either kind. For "3221%5_" the "%" at 4 lowers the prefix
    // from 7 to 4 and the "_" at 6 changes nothing, so "3221" goes to STARTING WITH. Without a
    // wildcard the whole key is the prefix.
    for (QChar c : {QLatin1Char('%'), QLatin1Char('_')})
        if (const qsizetype i = Chave.indexOf(c); i >= 0 && i < prefixo)
            prefixo = i;
    if (MDDatabase->Consultar(nome ? QStringLiteral("SELECT CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_NOME LIKE :K")
                                   : QStringLiteral("SELECT CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_FONE STARTING WITH "
                                                    ":P AND CLI_FONE LIKE :K"),
                              ds, TMDDatabase::ibtAuxiliar,
                              nome ? SqlParams{{"LOJ", MDIdentity->iLojaPadrao}, {"K", Chave + QLatin1Char('%')}}
                                   : SqlParams{{"LOJ", MDIdentity->iLojaPadrao}, {"P", Chave.left(prefixo)}, {"K", Chave}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    if (ds->RecordCount() == 1) {
        CLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        return true;
    }
    if (Modo != QLatin1String("D") && Modo != QLatin1String("TS"))
        return true;
    // The search opens with the same key and kind already tried here. The phone and document it
    // fills are dropped, since the caller asked just for the code.
    TelasCliente::Consulta c;
    c.TipoVenda = 2;
    c.Tipo = Tipo;
    c.Chave = Chave;
    c.Padrao = u'C';
    c.Touch = Modo == QLatin1String("TS");
    QString fone, documento;
    return TelasCliente::instancia().ConsultarCliente(c, CLI_CODIGO, fone, documento);
}

// The blocked flag is reported and not judged: a blocked customer still answers true, and the
// caller decides what to do with it. Saldo is written only when RetornarSaldo asks for it.
bool ValidarClienteCartao(const QString &Cartao, int &CLI_CODIGO, QString &CLI_NOME, Currency &Saldo, bool &Bloqueado, bool RetornarSaldo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO, CLI_NOME, CLI_BLOQUEADO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ "
                                             "AND CLI_CARTAO = :CARTAO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CARTAO", Cartao.trimmed()}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    // The code stays in a local variable until the balance has been read. Writing CLI_CODIGO here
    // would leave a code behind when SaldoCliente fails and the answer is false.
    const int codigo = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    if (RetornarSaldo) {
        const std::optional<Currency> saldo = TMDContaCliente::SaldoCliente(MDIdentity->iLojaPadrao, codigo);
        if (!saldo)
            return false;
        Saldo = *saldo;
    }
    CLI_CODIGO = codigo;
    CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    Bloqueado = ds->FieldByName(QStringLiteral("CLI_BLOQUEADO")).asString().toUpper() == QLatin1String("S");
    return true;
}

} // namespace TmdCliente
