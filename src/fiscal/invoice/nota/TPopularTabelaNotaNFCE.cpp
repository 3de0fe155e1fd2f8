/*
 * Turns a finished sale into the rows of its fiscal document: a VENDANFE header, one VENDAITEMNFE
 * line per priced item and the header's totals. PopularTabelaNFCe drives it: it first freezes the
 * cancelled items and registers the complementary text in steps committed apart, then decides from
 * any earlier row whether to stop, rebuild or keep the header. Number and control are settled
 * before the transaction opens. Inside it the items are read from cheapest to dearest, each takes
 * its share of the sale's discount and surcharge, its taxes are computed, its codes are checked
 * against the registers, and its line is inserted.
 */
#include "fiscal/invoice/nota/TPopularTabelaNotaNFCE.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/security/Segredo.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QDateTime>
#include <QHash>

namespace {

const QString kTagGeracao = QStringLiteral("GERAÇÃO_NOTA");

// The PIS and COFINS situations taxed on a percentage of the item value.
bool cstPercentual(const QString &cst)
{
    // The match is on the exact two-character text, so "1" or an untrimmed "01 " would not be
    // found. The list also decides which value goes into the item's IPI base, so a change here
    // moves both results.
    static const QStringList lista{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("49"), QStringLiteral("50"),
                                   QStringLiteral("51"), QStringLiteral("53"), QStringLiteral("54"), QStringLiteral("55"),
                                   QStringLiteral("56"), QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("63"),
                                   QStringLiteral("64"), QStringLiteral("65"), QStringLiteral("66"), QStringLiteral("67"),
                                   QStringLiteral("99")};
    return lista.contains(cst);
}

// What the invoice columns of two decimals keep of a value.
Currency centavos(Currency v)
{
    return v.roundTo(2, Currency::Rounding::HalfUp);
}

// A code column: null when blank.
SqlValue codigoOuNulo(const QString &texto)
{
    // For integer columns: "5102" becomes 5102 and "0" stays 0, while blank text and text that is
    // no whole number, such as "5.102", both become NULL. A malformed code therefore reaches the
    // table as NULL without an error.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return SqlValue();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? SqlValue(n) : SqlValue();
}

SqlValue textoOuNulo(const QString &texto)
{
    // Keeps the text as text, so the leading zeros of a CST survive: "00" is stored as "00", where
    // codigoOuNulo would give 0.
    const QString t = texto.trimmed();
    return t.isEmpty() ? SqlValue() : SqlValue(t);
}

// One PIS or COFINS computation of an item.
struct Contribuicao
{
    // Two alternative pairs share this struct: bc with perc for a percentage, qtde with valorUnit
    // for an amount per unit. One computation fills one pair at most, and valor is the tax in
    // either case.
    Currency bc, qtde, perc, valorUnit, valor;
};

Contribuicao contribuicao(const QString &cst, Currency qtde, Currency valorItem, Currency aliquota)
{
    // Starts at zero and stays so for a situation that is neither "03" nor in the percentage list,
    // which gives an untaxed line. With "03", a quantity of 2.125 at 0.50 a unit gives 1.06. With
    // "01", an item of 40.00 at 1.65 gives a base of 40.00 and a tax of 0.66. The base is rounded
    // before the rate is applied, so the tax agrees with the base that is stored.
    Contribuicao c;
    if (cst == QLatin1String("03")) {
        c.qtde = qtde;
        c.valorUnit = aliquota;
        c.valor = Untfuncoes::ArredondarProduto({qtde, aliquota}, 2);
    } else if (cstPercentual(cst)) {
        c.bc = Untfuncoes::Arredondar(valorItem, 2);
        c.perc = aliquota;
        c.valor = Untfuncoes::ArredondarPercentual({c.bc, aliquota}, 2);
    }
    return c;
}

} // namespace

TPopularTabelaNotaNFCE::TPopularTabelaNotaNFCE(TMDCore &md) : m_md(md) {}

void TPopularTabelaNotaNFCE::log(const QString &texto)
{
    MDLogs(m_md).GravarLogPDVTXT(kTagGeracao, texto);
}

// Gives one item its share of a discount or surcharge and advances the running total. The total
// and the amount already shared come in by value, so the caller can pass the same variables again
// as the outputs. With 1.00 over three items of 10.00, the fraction is 0.0333: the first two get
// 0.33 each and the last gets 1.00 - 0.66 = 0.34, so the shares add up to the total exactly.
void TPopularTabelaNotaNFCE::RatearAcrescDescto(Currency pr_ValoProd, Currency pr_Perc, Currency pr_TotaAcreDesc,
                                                Currency pr_TotaLanc, bool pb_UltiProd, Currency &pr_ValoCalc,
                                                Currency &pr_TotaAtualizado, Currency &pr_TotaAcreDescAtua)
{
    Currency parte = pr_ValoProd * pr_Perc;
    const Currency emCentavos = parte.roundTo(2, Currency::Rounding::HalfUp);
    // A positive share too small for a cent is raised to one: 0.004 would round to 0.00 and
    // becomes 0.01. The cap below stops these raised cents from adding up to more than the total.
    if (parte > Currency() && emCentavos.isZero())
        parte = Currency::fromRaw(100); // 0.01
    else
        parte = emCentavos;
    // The last item takes whatever is left, and so does an earlier one whose share would reach or
    // pass the total. Setting pr_TotaAcreDescAtua to zero is the signal that all of it has been
    // given out: the caller tests that variable before each call and leaves the remaining items
    // without a share.
    if (pb_UltiProd || pr_TotaLanc + parte >= pr_TotaAcreDesc) {
        parte = pr_TotaAcreDesc - pr_TotaLanc;
        pr_TotaAcreDescAtua = Currency();
        pr_TotaAtualizado = pr_TotaAcreDesc;
    } else if (pr_TotaAcreDesc > Currency()) {
        pr_TotaAtualizado = pr_TotaLanc + parte;
    }
    pr_ValoCalc = parte;
}

bool TPopularTabelaNotaNFCE::ValidarDadosCadastro(int pi_CodiProd, const QString &ps_CST_ICMS, const QString &ps_CSOSN,
                                                  const QString &ps_CST_PIS, const QString &ps_CST_COFINS,
                                                  const QString &ps_CFOP, QString &ps_MsgErro)
{
    // Set before the checks so that a failed query leaves with this text. It is not cleared on
    // success, so ps_MsgErro means something only when the method returns false.
    ps_MsgErro = QStringLiteral("Erro [ValidarDadosCadastro()]");
    struct Registro
    {
        QString valor;
        const char *sql;
        const char *texto;
    };
    const Registro registros[] = {
        {ps_CST_ICMS, "SELECT COUNT(*) AS N FROM CADCSTICMS WHERE ICM_CST = :C", "com CST de ICMS inválido."},
        {ps_CSOSN, "SELECT COUNT(*) AS N FROM CADCSOSN WHERE CSO_CODIGO = :C", "com CST de CSOSN inválido."},
        {ps_CST_PIS, "SELECT COUNT(*) AS N FROM CADCSTPIS WHERE PIS_CST = :C", "com CST de PIS inválido."},
        {ps_CST_COFINS, "SELECT COUNT(*) AS N FROM CADCSTCOFINS WHERE COF_CST = :C", "com CST de COFINS inválido."},
        {ps_CFOP, "SELECT COUNT(*) AS N FROM CADCFOP WHERE CFO_CODIGO = :C", "com CFOP inválido."},
    };
    for (const Registro &r : registros) {
        const QString valor = r.valor.trimmed();
        // A blank code passes unchecked. The caller relies on this: it sends a blank CST or CSOSN
        // for the tax regime that does not apply to the store.
        if (valor.isEmpty())
            continue;
        // The numeric registers take a number: a code that is none is simply not registered.
        const bool numerico = QByteArray(r.sql).contains("CSO_CODIGO") || QByteArray(r.sql).contains("CFO_CODIGO");
        bool ok = true;
        const qint64 n = numerico ? valor.toLongLong(&ok) : 0;
        bool achou = false;
        if (ok) {
            DataSetPtr ds;
            if (MDDatabase(m_md).Consultar(QString::fromLatin1(r.sql), ds, TMDDatabase::ibtAuxiliar2,
                                           {{"C", numerico ? SqlValue(n) : SqlValue(valor)}})
                != TMDDatabase::rsOk)
                // A register that cannot be read proves nothing: counting it as valid would send a
                // document whose codes were never checked and report the check as passed. The
                // population stops on "Erro [ValidarDadosCadastro()]" (the query showed its error).
                return false;
            achou = ds->FieldByName(QStringLiteral("N")).asInteger() > 0;
        }
        if (!achou) {
            // The loop stops at the first code that is not registered, so a product with several
            // bad codes reports them one at a time, in the order of the table above.
            ps_MsgErro = QStringLiteral("Produto (") + QString::number(pi_CodiProd) + QStringLiteral(") ")
                         + QString::fromUtf8(r.texto);
            return false;
        }
    }
    return true;
}

// Returns the code under which a complementary text is registered, registering it when the same
// text is not there yet, or -1 on failure. The lookup is by the whole text, so sales with an
// identical text share one code.
int TPopularTabelaNotaNFCE::VerificaInfComplementarNFCe(const QString &sMSG)
{
    TMDDatabase &db = MDDatabase(m_md);
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 INF_CODIGO FROM CADINFCOMPLEMENTAR WHERE INF_DESCRICAO = :T"), ds,
                     TMDDatabase::ibtAuxiliar2, {{"T", sMSG}})
        != TMDDatabase::rsOk)
        return -1;
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("INF_CODIGO")).asInteger());
    const int loja = MDIdentity(m_md).iLOJ_CODIGO;
    int codigo = MDCounters(m_md).ExibirControle(loja, QStringLiteral("INF_CODIGO"));
    // The counter gives only a starting point; the duplicate-key answer of the INSERT decides
    // whether a code is free. With the counter at 41 and codes 42 and 43 taken, the third attempt
    // registers 44, and 44 is what GerarControle receives. Any other error ends the search at
    // once, and after a hundred taken codes it gives up with -1.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        ++codigo;
        const quint8 r = db.ExecutarSQL(QStringLiteral("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, "
                                                       "INF_ATIVO) VALUES (:L, :C, :T, 'S')"),
                                        3, TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"C", codigo}, {"T", sMSG}});
        if (r == TMDDatabase::rsChaveDuplicada)
            continue;
        if (r != TMDDatabase::rsOk)
            return -1;
        (void)MDCounters(m_md).GerarControle(loja, QStringLiteral("INF_CODIGO"), codigo); // the text is registered either way
        return codigo;
    }
    return -1;
}

// Returns true when the rows are ready, and also when an existing document is left untouched, so
// true does not mean that something was written. A false can come after the separate steps were
// already saved. pb_ChamMetoPDV selects the connections: ibtPrincipal for the document and
// ibtAuxiliar for the separate steps, or pi_CompCdsConfig for both.
bool TPopularTabelaNotaNFCE::PopularTabelaNFCe(int iNumControle, const QDate &dVenData, const QStringList &aInfoCPL,
                                               int pi_CompCdsConfig, bool pb_ChamMetoPDV)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    const TMDSettings &cfg = MDSettings(m_md);
    const int loja = id.iLOJ_CODIGO;
    const quint8 comp = pb_ChamMetoPDV ? quint8(TMDDatabase::ibtPrincipal) : quint8(pi_CompCdsConfig);
    // The steps committed on their own before the document's transaction.
    const quint8 compAvulso = pb_ChamMetoPDV ? quint8(TMDDatabase::ibtAuxiliar) : comp;
    const SqlParams venda{{"L", loja}, {"D", dVenData}, {"V", iNumControle}};
    // Runs one statement that must be saved whatever happens to the document later. Outside the
    // PDV it shares the document's connection, so it confirms or cancels explicitly and leaves
    // nothing pending when the document's transaction begins.
    auto executarAvulso = [&](const QString &sql, const SqlParams &p) {
        if (pb_ChamMetoPDV)
            return db.ExecutarSQL(sql, 3, compAvulso, p) == TMDDatabase::rsOk;
        if (db.ExecutarSQL(sql, 0, compAvulso, p) != TMDDatabase::rsOk) {
            db.CancelarTransacao(compAvulso);
            return false;
        }
        db.ConfirmarTransacao(compAvulso);
        return true;
    };

    log(QStringLiteral("PopularTabelaNFCe()  iNumControle = ") + QString::number(iNumControle) + QStringLiteral("  dVenData = ")
        + dVenData.toString(QStringLiteral("dd/MM/yyyy")));
    log(QStringLiteral("Atualizando itens cancelados antes da geração da nota"));
    // The update below goes through another connection, which does not see uncommitted rows. Work
    // still open on ibtPrincipal is therefore committed first, and from here on the caller can no
    // longer undo it.
    if (pb_ChamMetoPDV && db.TrabalhoAberto(TMDDatabase::ibtPrincipal))
        db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // Freezes each item's cancelled state the first time the sale is populated. The IS NULL
    // condition protects that first picture: an item marked 'N' here and cancelled afterwards
    // keeps its 'N' and is still in the document when it is rebuilt, because the item query
    // filters on this column and not on VIT_CANCELADO.
    if (!executarAvulso(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCANTESENVIARNOTA = COALESCE(VIT_CANCELADO, 'N') "
                                       "WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                       "AND VIT_CANCANTESENVIARNOTA IS NULL"),
                        venda))
        return false;

    log(QStringLiteral("Formatando Info Complementar com tags"));
    // The pieces are joined with nothing between them, so any separator has to come inside the
    // pieces themselves.
    const QString infCpl = aInfoCPL.join(QString());
    log(QStringLiteral("Inserindo Info Complementar"));
    if (!Untfuncoes::Empty(infCpl)) {
        const int codigo = VerificaInfComplementarNFCe(infCpl);
        if (codigo < 0) {
            log(QStringLiteral("Erro: o texto complementar não pôde ser cadastrado"));
            return false;
        }
        // A sale populated again keeps its link: the same text is not a second one.
        if (!executarAvulso(QStringLiteral("UPDATE OR INSERT INTO VENDAINFCOMPLEMENTAR (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, "
                                           "INF_CODIGO) VALUES (:L, :D, :V, :C) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, INF_CODIGO)"),
                            {{"L", loja}, {"D", dVenData}, {"V", iNumControle}, {"C", codigo}}))
            return false;
    }

    DataSetPtr atual;
    if (db.Consultar(QStringLiteral("SELECT VNE_STATUS, VNE_CONTROLE, VNE_NUMERO, VNE_CHAVENFE, VNE_SATPROTOCOLO, CFO_CODIGO, NOP_CODIGO FROM VENDANFE "
                                    "WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                     atual, comp, venda)
        != TMDDatabase::rsOk)
        return false;
    const int tipoQfx = id.iPDV_TIPOEMISSAOQFX;
    // The two flags differ for emSAT_NFC: modeloSAT is true, so the header is written as model 59
    // and discounts follow the SAT path, but soSAT is false, so a document number is still taken.
    const bool soSAT = tipoQfx == emSAT;
    const bool modeloSAT = tipoQfx == emSAT || tipoQfx == emSAT_NFC;
    QString chave;
    QString protocoloSAT;
    // The terminal's code followed by the current date and time down to the second, so each run
    // would produce a different value. A protocol already stored in the earlier row replaces it
    // further down.
    if (tipoQfx != emNFC)
        protocoloSAT = QString::number(id.iPDV_CODIGO) + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString serie = cfg.LerConfiguracao(QStringLiteral("CFG_NFCESERIEPADRAO")).trimmed();
    // A free number of the series is used before the counter is asked for a new one. Zero or less
    // counts as failure and is caught by the check before the transaction.
    auto alocarNumero = [&]() {
        int numero = 0;
        if (Nfce::TQfxNFCe::ObterNumeroLivre(db, loja, serie.toInt(), 65, numero)) {
            log(QStringLiteral("ObterNumeroLivre: ") + QString::number(numero));
            return numero;
        }
        numero = Nfce::TQfxNFCe::GerarControleNFe(db, loja, serie, 65);
        log(QStringLiteral("GerarControleNFe: ") + QString::number(numero));
        return numero;
    };

    int numero = 0;
    int controle = 0;
    bool contingenciaMantida = false;
    QString cfopCorrigido, naturezaCorrigida;
    const bool existe = !atual->IsEmpty();
    if (existe) {
        const QString status = atual->FieldByName(QStringLiteral("VNE_STATUS")).asString().trimmed();
        // Only 'R' and 'O' go on. The INSERT below writes 'R', so a sale populated but not yet
        // authorised can be populated again; 'O' is the contingency case, whose header row is
        // kept.
        if (status != QLatin1String("R") && status != QLatin1String("O"))
            return true; // a document that stands is never rebuilt
        contingenciaMantida = status == QLatin1String("O");
        // A refused document whose CFOP or nature the operator corrected on the NFC-e screen is rebuilt
        // with them: a header CFOP other than the default is such a correction, and goes to every line.
        const QString cfopPadrao = cfg.LerConfiguracao(QStringLiteral("CFG_NFCECFOPPADRAO")).trimmed();
        // Compared as text with the configured default: with a default of 5102, a header holding
        // 5405 counts as corrected and one holding 5102 does not. The nature of operation below
        // gets no such comparison and is carried over whenever the row has one.
        if (!atual->FieldByName(QStringLiteral("CFO_CODIGO")).isNull()
            && atual->FieldByName(QStringLiteral("CFO_CODIGO")).asString().trimmed() != cfopPadrao)
            cfopCorrigido = atual->FieldByName(QStringLiteral("CFO_CODIGO")).asString().trimmed();
        if (!atual->FieldByName(QStringLiteral("NOP_CODIGO")).isNull())
            naturezaCorrigida = atual->FieldByName(QStringLiteral("NOP_CODIGO")).asString().trimmed();
        // These are picked up now because the old row may be deleted below. Carrying number,
        // control and key into the new row lets the rebuilt document keep its identity instead of
        // using up another number.
        numero = int(atual->FieldByName(QStringLiteral("VNE_NUMERO")).asInteger());
        controle = int(atual->FieldByName(QStringLiteral("VNE_CONTROLE")).asInteger());
        chave = atual->FieldByName(QStringLiteral("VNE_CHAVENFE")).asString().trimmed();
        const QString protocoloAnterior = atual->FieldByName(QStringLiteral("VNE_SATPROTOCOLO")).asString().trimmed();
        if (!protocoloAnterior.isEmpty())
            protocoloSAT = protocoloAnterior;
        // A contingency document keeps its header as issued: no number is taken for it.
        if (!contingenciaMantida && !soSAT && numero <= 0)
            numero = alocarNumero();
    } else {
        numero = soSAT ? 0 : alocarNumero();
        controle = MDCounters(m_md).ExibirControle(loja, QStringLiteral("NFE_CONTROLE")) + 1;
    }
    if (!soSAT && numero <= 0 && !contingenciaMantida) {
        log(QStringLiteral("Erro: nenhum número de documento pôde ser obtido"));
        Avisos::aviso(QStringLiteral("Não foi possível obter o número da NFC-e."));
        return false;
    }

    // From here on the work belongs to one transaction. A return without tr.confirmar() leaves it
    // unconfirmed, so old rows deleted and new ones inserted stand or fall together.
    TransacaoEscopo tr(db, comp);
    // A corrected document is rebuilt with the header's CFOP on its lines, but a line the operator
    // gave a CFOP of its own on the item screen (stored other than the header's) keeps it.
    QHash<int, QString> cfopLinha;
    // Without a header correction the product's CFOP is used, even if the old line had another.
    // With one, the CFOP stored on the line comes first and the header's fills in where the line
    // had none.
    const auto cfopDaLinha = [&](int lancto, const QString &doProduto) {
        if (cfopCorrigido.isEmpty())
            return doProduto;
        const auto it = cfopLinha.constFind(lancto);
        return it != cfopLinha.constEnd() && !it->isEmpty() ? *it : cfopCorrigido;
    };
    if (existe) {
        // Has to run before the DELETE that follows, since the old lines are the only source of
        // the CFOPs kept in cfopLinha.
        DataSetPtr linhas;
        if (db.Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, CFO_CODIGO FROM VENDAITEMNFE WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                        "AND VEN_CONTROLE = :V"),
                         linhas, comp, venda)
            != TMDDatabase::rsOk)
            return false;
        for (linhas->First(); !linhas->Eof(); linhas->Next())
            if (!linhas->Field(1).isNull())
                cfopLinha.insert(int(linhas->Field(0).asInteger()), linhas->Field(1).asString().trimmed());
        if (db.ExecutarSQL(QStringLiteral("DELETE FROM VENDAITEMNFE WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                           0, comp, venda)
            != TMDDatabase::rsOk)
            return false;
        // A contingency document loses only its lines, which are rebuilt under the header that
        // stays.
        if (!contingenciaMantida
            && db.ExecutarSQL(QStringLiteral("DELETE FROM VENDANFE WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                              0, comp, venda)
                   != TMDDatabase::rsOk)
            return false;
    }

    DataSetPtr dv;
    // The LEFT JOINs keep the sale in the result when it has no registered e-mail, delivery or
    // card row. Without the sale's own row there are no totals to share out, so an empty result
    // stops the population.
    if (db.Consultar(QStringLiteral("SELECT V.VEN_TIPOVENDA, V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, "
                                    "COALESCE(E.CEM_DESCRICAO, V.CEM_DESCRICAO) AS EMAIL_VENDA, "
                                    "D.CLI_CODIGO AS CLI_DELIVERY, C.CLI_CODIGO AS CLI_CARTAO FROM VENDA V "
                                    "LEFT JOIN CADEMAIL E ON E.LOJ_CODIGO = V.LOJ_CODIGO AND E.CEM_CODIGO = V.CEM_CODIGO "
                                    "LEFT JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA "
                                    "AND D.VEN_CONTROLE = V.VEN_CONTROLE "
                                    "LEFT JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                    "AND C.VEN_CONTROLE = V.VEN_CONTROLE "
                                    "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                     dv, comp, venda)
            != TMDDatabase::rsOk
        || dv->IsEmpty())
        return false;
    const Currency bruto = dv->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    const Currency liquido = dv->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();

    log(QStringLiteral("Inserindo VendaNFe | lb_NotaContReenvio = ") + (contingenciaMantida ? QStringLiteral("S") : QStringLiteral("N")));
    const QDateTime agora = QDateTime::currentDateTime();
    if (contingenciaMantida) {
        // Number, series, key and protocol stay as they were; the emission moment is moved to now,
        // and the totals are written again at the end.
        if (db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_DATAEMISSAO = :DE, VNE_HORAEMISSAO = :HE "
                                          "WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                           0, comp, {{"L", loja}, {"D", dVenData}, {"V", iNumControle}, {"DE", agora.date()}, {"HE", agora.time()}})
            != TMDDatabase::rsOk)
            return false;
    } else {
        const int tipoVenda = int(dv->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
        SqlValue cliente;
        // Sale type 2 takes the customer from the delivery row and type 4 from the card row. For
        // other types, or when that row has no customer, CLI_CODIGO goes in as NULL.
        if (tipoVenda == 2 && !dv->FieldByName(QStringLiteral("CLI_DELIVERY")).isNull())
            cliente = dv->FieldByName(QStringLiteral("CLI_DELIVERY"));
        else if (tipoVenda == 4 && !dv->FieldByName(QStringLiteral("CLI_CARTAO")).isNull())
            cliente = dv->FieldByName(QStringLiteral("CLI_CARTAO"));
        QString email = dv->FieldByName(QStringLiteral("EMAIL_VENDA")).asString().trimmed();
        if (!cliente.isNull()) {
            DataSetPtr dc;
            // The customer's own e-mail replaces the sale's when the column is not null. A failed
            // read does not stop the document: the e-mail found with the sale is kept.
            if (db.Consultar(QStringLiteral("SELECT CLI_EMAIL FROM CADCLIENTE WHERE LOJ_CODIGO = :L AND CLI_CODIGO = :C"), dc, comp,
                             {{"L", loja}, {"C", cliente}})
                    == TMDDatabase::rsOk
                && !dc->IsEmpty() && !dc->FieldByName(QStringLiteral("CLI_EMAIL")).isNull())
                email = dc->FieldByName(QStringLiteral("CLI_EMAIL")).asString().trimmed();
        }
        // A token that cannot be deciphered becomes empty text and is stored as 0, as is one that
        // is not a number. The population goes on in both cases.
        const QString token = Segredo::decifrar(cfg.LerConfiguracao(QStringLiteral("CFG_IDTOKEN"))).value_or(QString()).trimmed();
        const SqlParams p{
            {"L", loja},
            {"D", dVenData},
            {"V", iNumControle},
            {"TE", RegrasNFCe::CodigoTipoEmissao(RegrasNFCe::TipoEmissao(m_md))},
            {"CLI", cliente},
            {"CTL", controle},
            {"CFO", codigoOuNulo(cfopCorrigido.isEmpty() ? cfg.LerConfiguracao(QStringLiteral("CFG_NFCECFOPPADRAO")) : cfopCorrigido)},
            {"NUM", numero},
            {"SER", serie},
            {"NOP", codigoOuNulo(naturezaCorrigida.isEmpty() ? cfg.LerConfiguracao(QStringLiteral("NOP_CODIGOPADRAO")) : naturezaCorrigida)},
            {"MOD", modeloSAT ? 59 : 65},
            {"IMP", email.isEmpty() ? 4 : 5},
            {"TOK", token.isEmpty() ? 0 : token.toInt()},
            {"CHV", textoOuNulo(chave)},
            {"SAT", protocoloSAT},
            {"DE", agora.date()},
            {"HE", agora.time()},
            {"CRT", id.iLOJ_CRT},
        };
        // The totals start at zero and are filled by the last UPDATE, once the lines are known.
        if (db.ExecutarSQL(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPOEMISSAO, VNE_FINALIDADE, "
                                          "CLI_CODIGO, VNE_CONTROLE, CFO_CODIGO, VNE_NUMERO, VNE_SERIE, VNE_TIPONF, NOP_CODIGO, "
                                          "VNE_TOTBCICMS, VNE_TOTICMS, VNE_TOTBCICMSST, VNE_TOTICMSST, VNE_VLRFRETE, VNE_VLRSEGURO, "
                                          "VNE_TOTIPI, VNE_TOTPIS, VNE_TOTCOFINS, VNE_OUTRASDESPESAS, VNE_MODELODOC, "
                                          "VNE_TIPOIMPDANFE, VNE_STATUS, VNE_IDTOKEN, VNE_CHAVENFE, VNE_SATPROTOCOLO, "
                                          "VNE_DATAEMISSAO, VNE_HORAEMISSAO, VNE_CRT) VALUES (:L, :D, :V, :TE, 1, :CLI, :CTL, :CFO, "
                                          ":NUM, :SER, 'V', :NOP, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :MOD, :IMP, 'R', :TOK, :CHV, :SAT, "
                                          ":DE, :HE, :CRT)"),
                           0, comp, p)
            != TMDDatabase::rsOk)
            return false;
    }

    const Currency descontoVenda = Nfce::TQfxNFCe::GerarDescontoAcrescimo(bruto, liquido, QStringLiteral("D"));
    const Currency acrescimoVenda = Nfce::TQfxNFCe::GerarDescontoAcrescimo(bruto, liquido, QStringLiteral("A"));
    // D and A are working copies that the sharing sets to zero when it is done. The surcharge is
    // needed whole for the header's totals, which is why acrescimoVenda is kept apart.
    Currency D = descontoVenda;
    Currency A = acrescimoVenda;
    log(QStringLiteral("Acrescimo = ") + A.toString(2) + QStringLiteral("   Desconto = ") + D.toString(2));
    // The part of the gross value that the discount or surcharge represents, with zero for an
    // empty sale so that nothing is divided by zero. A fraction below half a hundredth is raised
    // to 0.01: 0.10 on 100.00 is 0.001 and becomes 0.01. An item of 20.00 would then take 0.20,
    // which RatearAcrescDescto cuts to the 0.10 available, leaving nothing for later items.
    auto fracao = [&](Currency total) {
        if (bruto.isZero() || total.isZero())
            return Currency();
        Currency f = total / bruto;
        if (f > Currency() && f.roundTo(2, Currency::Rounding::HalfUp).isZero())
            f = Currency::fromRaw(100); // 0.01
        return f;
    };
    const Currency fD = fracao(D);
    const Currency fA = fracao(A);

    DataSetPtr itens;
    // The ascending order by value matters to the sharing: the last row is the dearest item, the
    // one best able to absorb the rounding remainder. VIT_NUMLANCTO settles ties, so the same sale
    // is shared out the same way each time.
    if (db.Consultar(QStringLiteral("SELECT I.VIT_NUMLANCTO, I.VIT_VLRUNIT, I.VIT_QTDE, P.PRO_CODIGO, P.OCS_CODIGO, P.CSO_CODIGO, "
                                    "R.PRO_CST, P.PIS_CST, P.COF_CST, P.CMI_CODIGO, P.CMS_CODIGO, P.PRO_REDBC, R.PRO_ALIQUOTA, "
                                    "R.PRO_CFOP, L.LOJ_ALIQCOFINS, L.LOJ_ALIQPIS, L.LOJ_CRT, L.LOJ_ALIQSIMPLES, P.MDI_CODIGO "
                                    "FROM VENDA V INNER JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                    "AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                                    "INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                    "INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                    "LEFT JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                                    "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V "
                                    "AND I.VIT_CANCANTESENVIARNOTA = 'N' ORDER BY I.VIT_VLRUNIT * I.VIT_QTDE, I.VIT_NUMLANCTO"),
                     itens, comp, venda)
        != TMDDatabase::rsOk)
        return false;

    log(QStringLiteral("Inserindo VendaItemNFe"));
    Currency totBC, totICMS, totPIS, totCOFINS, totDeson;
    Currency descRateado, acresRateado, descRateadoSAT, acresRateadoSAT;
    const int ultimo = itens->RecordCount();
    int posicao = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // Counted before the zero-price skip because ultimo includes those rows too. Counting
        // after it would keep posicao from reaching ultimo, and the remainder would not be
        // assigned to the last item.
        ++posicao;
        auto texto = [&](const char *c) { return itens->FieldByName(QLatin1String(c)).asString().trimmed(); };
        auto valor = [&](const char *c) { return itens->FieldByName(QLatin1String(c)).asCurrency(); };
        const Currency unitario = valor("VIT_VLRUNIT");
        if (unitario.isZero())
            continue;
        const Currency qtde = valor("VIT_QTDE");
        const Currency V = unitario * qtde;
        const bool ultimoItem = posicao == ultimo;
        Currency descItem, acresItem;
        // Skipped once the whole discount has been given out, since the call itself brings D to
        // zero; descItem then stays at zero. modeloSAT does not change during the loop, so only
        // one of the two accumulators is in use in a run.
        if (D > Currency())
            RatearAcrescDescto(V, fD, D, modeloSAT ? descRateadoSAT : descRateado, ultimoItem, descItem,
                               modeloSAT ? descRateadoSAT : descRateado, D);
        if (A > Currency())
            RatearAcrescDescto(V, fA, A, modeloSAT ? acresRateadoSAT : acresRateado, ultimoItem, acresItem,
                               modeloSAT ? acresRateadoSAT : acresRateado, A);
        // The net value is the base for ICMS and for the Simples credit. PIS and COFINS are
        // computed on V, before discount and surcharge.
        const Currency B = V + acresItem - descItem;

        const int crt = int(itens->FieldByName(QStringLiteral("LOJ_CRT")).asInteger());
        QString cst = texto("PRO_CST");
        // Drops the leading digit of a three-digit code and keeps the two of the tax situation:
        // "060" becomes "60". The comparisons below and the CADCSTICMS check work on the short
        // form.
        if (cst.size() > 2)
            cst = cst.mid(1, 2);
        const QString cso = texto("CSO_CODIGO");
        const Currency aliquota = valor("PRO_ALIQUOTA");
        Currency bcICMS, aliqICMS, icms, deson, redBC, aliqSimples, vlrSimples;
        SqlValue motivo;
        // CRT 1 is taxed by CSOSN, every other value by CST. Codes not named in these branches,
        // such as "60", leave all ICMS amounts at zero.
        if (crt != 1) {
            if (cst == QLatin1String("00") || cst == QLatin1String("20") || cst == QLatin1String("90")) {
                if (cst == QLatin1String("00")) {
                    bcICMS = Untfuncoes::Arredondar(B, 2);
                } else {
                    redBC = valor("PRO_REDBC");
                    // The reduction is the percentage taken off the base: 100.00 with a PRO_REDBC
                    // of 40 leaves 60.00, and at 18 the tax is 10.80.
                    bcICMS = Untfuncoes::ArredondarPercentual({B, Currency(100) - redBC}, 2);
                }
                aliqICMS = aliquota;
                icms = Untfuncoes::ArredondarPercentual({bcICMS, aliqICMS}, 2);
            } else if (cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50")) {
                // The tax that would have been due on an exempt item: 50.00 at 18 gives 9.00. Base
                // and rate stay at zero, and the line stores the amount in VIN_VLRICMS together
                // with its reason code.
                deson = Untfuncoes::ArredondarPercentual({B, aliquota}, 2);
                motivo = codigoOuNulo(texto("MDI_CODIGO"));
            }
        } else if (cso == QLatin1String("101") || cso == QLatin1String("201")) {
            aliqSimples = valor("LOJ_ALIQSIMPLES");
            vlrSimples = Untfuncoes::ArredondarPercentual({Untfuncoes::Arredondar(B, 2), aliqSimples}, 2);
        }
        const QString cstPis = texto("PIS_CST");
        const QString cstCofins = texto("COF_CST");
        const Contribuicao pis = contribuicao(cstPis, qtde, V, valor("LOJ_ALIQPIS"));
        const Contribuicao cofins = contribuicao(cstCofins, qtde, V, valor("LOJ_ALIQCOFINS"));
        Currency bcIPI;
        // The order decides which value is taken: a percentage PIS or COFINS puts the gross value
        // here even when the ICMS situation would have chosen the net one. An item that fits none
        // of the cases keeps zero.
        if (cstPercentual(cstPis) || cstPercentual(cstCofins))
            bcIPI = Untfuncoes::Arredondar(V, 2);
        else if (crt == 1 && (cso == QLatin1String("101") || cso == QLatin1String("201")))
            bcIPI = Untfuncoes::Arredondar(B, 2);
        else if (crt != 1 && (cst == QLatin1String("00") || cst == QLatin1String("20") || cst == QLatin1String("90")))
            bcIPI = B;

        const int produto = int(itens->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        QString erro;
        if (!ValidarDadosCadastro(produto, crt > 1 ? cst : QString(), crt == 1 ? cso : QString(), cstPis, cstCofins,
                                  texto("PRO_CFOP"), erro)) {
            log(QStringLiteral("Erro de cadastro de produto. ") + erro);
            Avisos::aviso(erro);
            // An unregistered code stops the population but still confirms what was written: the
            // header and the lines before this item. The next run then finds that row and takes
            // its number and control again. A header inserted in this run still has its totals at
            // zero.
            tr.confirmar();
            return false;
        }

        // Amounts and percentage rates go in at two decimals; the per-quantity base and the
        // per-unit rate keep their four (their columns hold four): at two, a weighed 2.125 kg base
        // would be stored as 2.13 and no longer give the value computed from it.
        const SqlParams p{
            {"L", loja}, {"D", dVenData}, {"V", iNumControle},
            {"N", itens->FieldByName(QStringLiteral("VIT_NUMLANCTO"))},
            {"CST", textoOuNulo(cst)},
            {"BC", centavos(bcICMS)}, {"AL", centavos(aliqICMS)}, {"VL", centavos(icms + deson)}, {"RED", centavos(redBC)},
            {"MDI", motivo},
            {"ALS", centavos(aliqSimples)}, {"VLS", centavos(vlrSimples)},
            {"BCIPI", centavos(bcIPI)},
            {"PCST", textoOuNulo(cstPis)}, {"PBC", centavos(pis.bc)}, {"PQ", pis.qtde}, {"PP", centavos(pis.perc)},
            {"PU", pis.valorUnit}, {"PV", centavos(pis.valor)},
            {"CCST", textoOuNulo(cstCofins)}, {"CBC", centavos(cofins.bc)}, {"CQ", cofins.qtde}, {"CP", centavos(cofins.perc)},
            {"CU", cofins.valorUnit}, {"CV", centavos(cofins.valor)},
            {"DESC", modeloSAT ? Currency() : centavos(descItem)},
            {"ACR", modeloSAT ? Currency() : centavos(acresItem)},
            {"CFO", codigoOuNulo(cfopDaLinha(int(itens->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()), texto("PRO_CFOP")))},
            {"CMI", codigoOuNulo(texto("CMI_CODIGO"))},
            {"OCS", codigoOuNulo(texto("OCS_CODIGO"))},
            {"CSO", codigoOuNulo(cso)},
            {"CMS", codigoOuNulo(texto("CMS_CODIGO"))},
        };
        // ICMS-ST and IPI are not computed by this method: their amounts go in as fixed zeros, and
        // IPI_CST and ITE_CODIGO as NULL.
        if (db.ExecutarSQL(QStringLiteral("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, ICM_CST, "
                                          "VIN_BCICMS, VIN_ALIQICMS, VIN_VLRICMS, VIN_ALIQICMSREDBC, MDI_CODIGO, VIN_BCICMSST, "
                                          "VIN_ALIQICMSST, VIN_VLRICMSST, VIN_ALIQICMSREDBCST, VIN_BCICMSSTRET, VIN_VLRICMSSTRET, "
                                          "VIN_ALIQSIMPLES, VIN_VLRICMSSIMPLES, IPI_CST, VIN_BCIPI, VIN_ALIQIPI, VIN_VLRIPI, "
                                          "PIS_CST, VIN_BCPIS, VIN_QTDEBCPIS, VIN_ALIQPISPERC, VIN_ALIQPISVALOR, VIN_VLRPIS, "
                                          "COF_CST, VIN_BCCOFINS, VIN_QTDEBCCOFINS, VIN_ALIQCOFINSPERC, VIN_ALIQCOFINSVALOR, "
                                          "VIN_VLRCOFINS, VIN_VLRDESCTO, VIN_VLROUTRASDESPESAS, CFO_CODIGO, CMI_CODIGO, OCS_CODIGO, "
                                          "CSO_CODIGO, CMS_CODIGO, ITE_CODIGO) VALUES (:L, :D, :V, :N, :CST, :BC, :AL, :VL, :RED, "
                                          ":MDI, 0, 0, 0, 0, 0, 0, :ALS, :VLS, NULL, :BCIPI, 0, 0, :PCST, :PBC, :PQ, :PP, :PU, :PV, "
                                          ":CCST, :CBC, :CQ, :CP, :CU, :CV, :DESC, :ACR, :CFO, :CMI, :OCS, :CSO, :CMS, NULL)"),
                           0, comp, p)
            != TMDDatabase::rsOk)
            return false;
        // The sums take the rounded amounts stored on the lines, so the header matches them to the
        // cent. The line's VIN_VLRICMS holds icms + deson, of which at most one is filled per
        // item; here they go to separate totals, so waived tax does not enter VNE_TOTICMS.
        totBC += centavos(bcICMS);
        totICMS += centavos(icms);
        totPIS += centavos(pis.valor);
        totCOFINS += centavos(cofins.valor);
        totDeson += centavos(deson);
    }

    log(QStringLiteral("Atualizando Totais"));
    // VNE_OUTRASDESPESAS receives the sale's whole surcharge in both models, although on the SAT
    // path the lines carry zero discount and surcharge.
    if (db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_TOTBCICMS = :BC, VNE_TOTICMS = :IC, VNE_TOTIPI = 0, "
                                      "VNE_TOTPIS = :PIS, VNE_TOTCOFINS = :COF, VNE_VLRICMSDESON = :DES, VNE_OUTRASDESPESAS = :OUT "
                                      "WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                       0, comp,
                       {{"L", loja}, {"D", dVenData}, {"V", iNumControle}, {"BC", totBC}, {"IC", totICMS}, {"PIS", totPIS},
                        {"COF", totCOFINS}, {"DES", totDeson}, {"OUT", acrescimoVenda}})
        != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    log(QStringLiteral("Conf. Transacao"));
    return true;
}
