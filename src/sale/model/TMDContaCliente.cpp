/*
 * Computes a customer's account balance and moves a sale's payments into that account or cancels
 * them there. The balance readers work only on accounts in state 'A' and return an empty optional
 * when a query fails, so a failure is not mistaken for a zero balance. The transfer records one
 * account payment for the sale, links the two and then removes the sale's own payment rows; the
 * cancellation later finds the payment through that link. The writing functions run several
 * statements on the caller's Componente and stop at the first failure without undoing the earlier
 * ones, so the caller must roll back on a failed result.
 */
#include "sale/model/TMDContaCliente.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace TMDContaCliente {

namespace {


// One money value of a one-row query; empty when the query failed (shown and logged there).
std::optional<Currency> somaConta(const QString &sql, const SqlParams &params, const char *coluna,
                                  quint8 componente = TMDDatabase::ibtAuxiliar)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, componente, params) != TMDDatabase::rsOk)
        return std::nullopt;
    // No row counts as zero, which keeps it apart from the empty result of a failed query. The
    // sums passed in here use COALESCE without GROUP BY, so they give one row even for a customer
    // with no movement.
    return ds->Eof() ? Currency() : ds->FieldByName(QString::fromLatin1(coluna)).asCurrency();
}

// What the customer paid in. A payment marked 'S' by CancelarPagtoCliente drops out of this sum,
// so cancelling lowers the balance without any other correction.
const QString kCreditoConta = QStringLiteral(
    "SELECT COALESCE(SUM(P.VCP_VALOR), 0) AS VALOR FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTE C "
    "ON C.LOJ_CODIGO = P.LOJ_CODIGO AND C.VCL_CONTROLE = P.VCL_CONTROLE "
    "WHERE P.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI AND C.VCL_SITUACAO = 'A' AND P.VCP_CANCELADO = 'N'");

// What the customer bought: sales in state 'F' tied to an account in state 'A'. The text must keep
// ending inside its WHERE clause, because SaldoClienteIntegracao appends another AND condition to
// it.
const QString kDebitoConta = QStringLiteral(
    "SELECT COALESCE(SUM(V.VEN_VLRTOTAL), 0) AS VALOR FROM VENDA V JOIN VENDACLIENTE C "
    "ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.VCL_CONTROLE = V.VCL_CONTROLE "
    "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' AND C.CLI_CODIGO = :CLI AND C.VCL_SITUACAO = 'A'");

} // namespace

std::optional<Currency> SaldoCliente(int LOJ_CODIGO, int CLI_CODIGO, quint8 Componente)
{
    const SqlParams p{{"LOJ", LOJ_CODIGO}, {"CLI", CLI_CODIGO}};
    const std::optional<Currency> credito = somaConta(kCreditoConta, p, "VALOR", Componente);
    if (!credito)
        return std::nullopt;
    const std::optional<Currency> debito = somaConta(kDebitoConta, p, "VALOR", Componente);
    if (!debito)
        return std::nullopt;
    return *credito - *debito;
}

// Starts from the stored balances in VENDACLIENTESALDO instead of adding up the whole history, and
// takes off only the sales made from the balance date on. With 200.00 stored for the 10th and
// 50.00 sold on or after the 10th, it returns 150.00.
std::optional<Currency> SaldoClienteIntegracao(int LOJ_CODIGO, int CLI_CODIGO)
{
    DataSetPtr ds;
    // A customer with several 'A' accounts gets their stored balances added together but a single
    // date, the latest one, and that date then bounds the sales of all those accounts.
    if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(S.VCS_DATASALDO) AS DATA, COALESCE(SUM(S.VCS_SALDO), 0) AS SALDO "
                                             "FROM VENDACLIENTESALDO S JOIN VENDACLIENTE C ON C.LOJ_CODIGO = S.LOJ_CODIGO "
                                             "AND C.VCL_CONTROLE = S.VCL_CONTROLE "
                                             "WHERE S.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI AND C.VCL_SITUACAO = 'A'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"CLI", CLI_CODIGO}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    const SqlValue data = ds->FieldByName(QStringLiteral("DATA"));
    const Currency saldo = ds->FieldByName(QStringLiteral("SALDO")).asCurrency();
    // MAX gives null when no stored balance row matches. There is then no date to count sales
    // from, and the COALESCE has already made the balance zero.
    if (data.isNull())
        return saldo;
    // The comparison includes the balance date itself, so sales of that same day are subtracted
    // too.
    const std::optional<Currency> vendas = somaConta(kDebitoConta + QStringLiteral(" AND V.CAI_DATA >= :DATA"),
                                                 {{"LOJ", LOJ_CODIGO}, {"CLI", CLI_CODIGO}, {"DATA", data.asDate()}}, "VALOR");
    if (!vendas)
        return std::nullopt;
    return saldo - *vendas;
}

// False covers both a failed query and a customer without a valid payment. In either case
// DataPagto and ValorPagto keep what the caller had in them, so they may be read only after true.
bool UltimoPagtoCliente(int LOJ_CODIGO, int CLI_CODIGO, QDate &DataPagto, Currency &ValorPagto)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 P.CAI_DATA, P.VCP_VALOR FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTE C "
                                             "ON C.LOJ_CODIGO = P.LOJ_CODIGO AND C.VCL_CONTROLE = P.VCL_CONTROLE "
                                             "WHERE P.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI AND C.VCL_SITUACAO = 'A' "
                                             "AND P.VCP_CANCELADO = 'N' ORDER BY P.CAI_DATA DESC"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"CLI", CLI_CODIGO}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return false;
    DataPagto = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    ValorPagto = ds->FieldByName(QStringLiteral("VCP_VALOR")).asCurrency();
    return true;
}

// Returns the number given to the payment, or 0 on failure. Numbers start at 1, so 0 can't be
// confused with a real payment.
int IncluirPagtoCliente(int VCL_CONTROLE, const QDate &CAI_DATA, const ValoresPagto &v, quint8 Componente)
{
    // The number is the account's highest plus one; another terminal that took it first makes the
    // insert meet the key, and the next number is tried.
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    // Cancelled payments are counted in the maximum as well, so their numbers are not handed out
    // again. An account without payments gives 0, and the first number tried is 1.
    if (MDDatabase->Consultar(QStringLiteral("SELECT COALESCE(MAX(VCP_NUMPAGTO), 0) AS N FROM VENDACLIENTEPAGTO "
                                             "WHERE LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL"),
                              ds, Componente, {{"LOJ", loja}, {"VCL", VCL_CONTROLE}})
        != TMDDatabase::rsOk)
        return 0;
    // The loop has no upper limit and ends on a successful insert or on an error other than a
    // duplicate key. With 7 as the highest number it tries 8; if another terminal has stored 8
    // meanwhile, it goes on to 9.
    for (int numero = int(ds->FieldByName(QStringLiteral("N")).asInteger()) + 1;; ++numero) {
        const quint8 r = MDDatabase->ExecutarSQL(
            QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, "
                           "VCP_VALOR, VCP_VLRPAGO, VCP_TROCO, VCP_VLRCVALE, VCP_CANCELADO) "
                           "VALUES (:LOJ, :VCL, :NUM, :DATA, :PDV, :ABE, :VALOR, :PAGO, :TROCO, :CVALE, 'N')"),
            0, Componente,
            {{"LOJ", loja}, {"VCL", VCL_CONTROLE}, {"NUM", numero}, {"DATA", CAI_DATA}, {"PDV", MDIdentity->iPDV_CODIGO},
             {"ABE", MDIdentity->iCAI_ABERTURA}, {"VALOR", v.valor}, {"PAGO", v.pago}, {"TROCO", v.troco}, {"CVALE", v.contraVale}});
        if (r == TMDDatabase::rsOk)
            return numero;
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0;
    }
}

// The order of steps matters: the sale's payment rows are read, copied to the account, and deleted
// only after every copy has succeeded.
bool TransfVendaFinalPagtoCliente(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE, quint8 Componente)
{
    // A sale without a customer account has nothing to transfer, which counts as success, so
    // callers need not test for it first.
    if (VCL_CONTROLE <= 0)
        return true;
    const int loja = MDIdentity->iLojaPadrao;
    const SqlParams venda{{"LOJ", loja}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
    DataSetPtr fin;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VFI_NUMFINA, FIN_CODIGO, VFI_VALOR FROM VENDAFINAL "
                                             "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN ORDER BY VFI_NUMFINA"),
                              fin, Componente, venda)
        != TMDDatabase::rsOk)
        return false;
    // The account gets one payment for the whole sale, so the methods are added up before it is
    // inserted: 30.00 in one and 20.00 in another become a payment of 50.00. The split is kept by
    // the detail rows written further down.
    Currency total;
    for (fin->First(); !fin->Eof(); fin->Next())
        total = total + fin->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency();

    // This comes before the other inserts because the link and detail rows all carry the number it
    // returns.
    const int numero = IncluirPagtoCliente(VCL_CONTROLE, CAI_DATA, {.valor = total}, Componente);
    if (numero <= 0)
        return false;
    const SqlParams pagto{{"LOJ", loja}, {"VCL", VCL_CONTROLE}, {"NUM", numero}};
    SqlParams link = venda;
    // The store is already the first parameter of the sale's key, so the copy starts at the second
    // one and adds only VCL and NUM. Keep LOJ first in the pagto list, or this would drop the
    // wrong parameter.
    link.insert(link.end(), pagto.begin() + 1, pagto.end());
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO RELVENDAVENDACLIENTEPAGTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, "
                                               "VCP_NUMPAGTO) VALUES (:LOJ, :DATA, :VEN, :VCL, :NUM)"),
                                0, Componente, link)
        != TMDDatabase::rsOk)
        return false;

    int n = 0;
    for (fin->First(); !fin->Eof(); fin->Next()) {
        // Detail rows are numbered again from 1 in the order of VFI_NUMFINA: rows 2 and 5 of the
        // sale become 1 and 2 in the account. The voucher look-up must therefore use the old
        // VFI_NUMFINA, while the voucher's copy uses n.
        ++n;
        SqlParams f = pagto;
        f.push_back({"FINA", n});
        f.push_back({"FIN", fin->FieldByName(QStringLiteral("FIN_CODIGO"))});
        f.push_back({"VALOR", fin->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency()});
        if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCF_NUMFINA, "
                                                   "FIN_CODIGO, VCF_VALOR) VALUES (:LOJ, :VCL, :NUM, :FINA, :FIN, :VALOR)"),
                                    0, Componente, f)
            != TMDDatabase::rsOk)
            return false;
        // Only the first voucher a payment method took follows it into the account.
        SqlParams v = venda;
        v.push_back({"VFI", fin->FieldByName(QStringLiteral("VFI_NUMFINA"))});
        DataSetPtr cv;
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CVA_CODIGO, CVA_RHORA, CVA_RUSUARIO FROM RELVENDAFINALCVALE "
                                                 "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VFI_NUMFINA = :VFI "
                                                 "ORDER BY CVA_CODIGO"),
                                  cv, Componente, v)
            != TMDDatabase::rsOk)
            return false;
        // A payment method without a voucher is normal; its detail row is already stored and the
        // loop moves on to the next method.
        if (cv->Eof())
            continue;
        SqlParams c = pagto;
        c.push_back({"FINA", n});
        c.push_back({"CVA", cv->FieldByName(QStringLiteral("CVA_CODIGO"))});
        c.push_back({"HORA", cv->FieldByName(QStringLiteral("CVA_RHORA"))});
        c.push_back({"USU", cv->FieldByName(QStringLiteral("CVA_RUSUARIO"))});
        if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO RELVENDACLIENTEPAGTOFINALCV (LOJ_CODIGO, VCL_CONTROLE, VCL_NUMPAGTO, "
                                                   "VCF_NUMFINA, CVA_CODIGO, CVA_RHORA, CVA_RUSUARIO) "
                                                   "VALUES (:LOJ, :VCL, :NUM, :FINA, :CVA, :HORA, :USU)"),
                                    0, Componente, c)
            != TMDDatabase::rsOk)
            return false;
    }
    // The voucher rows refer to the payment rows by VFI_NUMFINA, so they are deleted first. Both
    // deletes cover the whole sale, including vouchers beyond the first of a method, which were
    // not copied.
    for (const char *tabela : {"RELVENDAFINALCVALE", "VENDAFINAL"})
        if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN")
                                        .arg(QLatin1String(tabela)),
                                    0, Componente, venda)
            != TMDDatabase::rsOk)
            return false;
    return true;
}

// Looks up the payments through the link that TransfVendaFinalPagtoCliente stored. A sale with no
// link gives no rows and returns true, so calling this for a sale that never reached an account
// does no harm.
bool CancelarPagtoCliente(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE, quint8 Componente)
{
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT R.VCL_CONTROLE, R.VCP_NUMPAGTO, C.VCL_SITUACAO FROM RELVENDAVENDACLIENTEPAGTO R "
                                             "JOIN VENDACLIENTE C ON C.LOJ_CODIGO = R.LOJ_CODIGO AND C.VCL_CONTROLE = R.VCL_CONTROLE "
                                             "WHERE R.LOJ_CODIGO = :LOJ AND R.CAI_DATA = :DATA AND R.VEN_CONTROLE = :VEN"),
                              ds, Componente, {{"LOJ", loja}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // The payment is marked and not deleted: its row, details and link stay, and its number
        // remains taken. Repeating the cancellation just writes the same 'S' again.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACLIENTEPAGTO SET VCP_CANCELADO = 'S' "
                                                   "WHERE LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL AND VCP_NUMPAGTO = :NUM"),
                                    0, Componente,
                                    {{"LOJ", loja}, {"VCL", ds->FieldByName(QStringLiteral("VCL_CONTROLE"))},
                                     {"NUM", ds->FieldByName(QStringLiteral("VCP_NUMPAGTO"))}})
            != TMDDatabase::rsOk)
            return false;
        if (ds->FieldByName(QStringLiteral("VCL_SITUACAO")).asString().toUpper() == QLatin1String("F")
            && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACLIENTE SET VCL_SITUACAO = 'A' WHERE LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL"),
                                       0, Componente, {{"LOJ", loja}, {"VCL", VCL_CONTROLE}})
                   != TMDDatabase::rsOk)
            return false;
    }
    return true;
}

// Tells whether the customer's house number falls within the range of an active street record tied
// to the customer. Both ends count: a range of 100 to 200 accepts 100 and 200 but not 201. A
// customer without a street or a house number matches nothing and gives false, and so does a
// failed query, so the caller can't tell those cases apart.
bool ValidarLogradouro(int CLI_CODIGO)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CADLOGRADOURO L JOIN CADCLIENTE C "
                                                "ON C.LOJ_CODIGO = L.LOJ_CODIGO AND C.LGR_CODIGO = L.LGR_CODIGO "
                                                "WHERE L.LOJ_CODIGO = :LOJ AND L.LGR_ATIVO = 'S' AND C.CLI_CODIGO = :CLI "
                                                "AND C.CLI_ENDNUM BETWEEN L.LGR_INFERIOR AND L.LGR_SUPERIOR"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"CLI", CLI_CODIGO}})
               == TMDDatabase::rsOk
           && ds->FieldByName(QStringLiteral("N")).asInteger() > 0;
}

} // namespace TMDContaCliente
