/*
 * Checks a consumer document opened for correction and the lines under it before anything is
 * stored. CarregarDadosNFCe reads the extra data of a sale whose key is already in the NFeManual,
 * and corrigivel combines both to decide whether the fields open. From there the header checks
 * hand back a warning with a field name in RecusaNFCe, while the line check hands back the warning
 * alone. The CFOP checks end in the shared CFOPValido with the exit type. No function here writes
 * to the database.
 */
#include "fiscal/invoice/nota/NFCeManual.h"

#include "core/db/TMDDatabase.h"
#include "kit/access/Untfuncoes_acesso.h"

namespace Nfce {

namespace {

// Builds one warning out of a heading and the labels still to fill, each on its own "-LABEL" row
// ended by a carriage return. The heading brings its own: "Favor preencher o(s) campo(s)\r" with
// CFOP and SÉRIE gives the heading, "-CFOP" and "-SÉRIE". The list is not tested for emptiness, so
// callers build the text once something is missing.
QString listaCampos(const QString &cabecalho, const QStringList &faltando)
{
    QString texto = cabecalho;
    for (const QString &f : faltando)
        texto += QLatin1Char('-') + f + QLatin1Char('\r');
    return texto;
}

// The CFOP of a consumer document always goes out of the store; the recipient's state is compared
// only when it is known (a sale's document has none).
bool cfopSaida(TMDCore &md, int cfop, const NFeManual &nf, QString &aviso)
{
    return CFOPValido(md, cfop, QStringLiteral("S"), nf.UF, !nf.UF.trimmed().isEmpty(), aviso);
}

} // namespace

// The comparison is exact, so it relies on both loaders turning the letters to upper case:
// CarregarNFeManual for VEN_SITUACAO and CarregarDadosNFCe for VNE_STATUS. With only one of the
// two loaded the answer is false.
bool DadosNFCe::corrigivel(const NFeManual &nf) const
{
    return nf.VEN_SITUACAO == QLatin1String("F") && VNE_STATUS == QLatin1String("R");
}

// The key (store, cash date, control) is taken from nf, which must be loaded first. On failure d
// keeps what it held, since it is replaced only after a row was found.
bool CarregarDadosNFCe(TMDCore &md, const NFeManual &nf, DadosNFCe &d)
{
    DataSetPtr ds;
    // VENDANFE is an inner join, so a sale without a document row counts as not found; the reason,
    // the delivery row and the customer are left joins and may be missing. A blank DOC_DOCUMENTO
    // is turned into null by NULLIF, which lets VEN_CPFCNPJ take its place.
    if (MDDatabase(md).Consultar(
            QStringLiteral("SELECT V.VEN_TIPOVENDA, COALESCE(NULLIF(TRIM(V.DOC_DOCUMENTO), ''), V.VEN_CPFCNPJ), N.VNE_STATUS, N.VNE_SATNUMSERIE, N.VNE_SATSESSAO, J.JUS_DESCRICAO, "
                           "D.CLI_CODIGO, C.CLI_NOME FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA "
                           "AND N.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN CADJUSTIFICATIVA J ON J.LOJ_CODIGO = N.LOJ_CODIGO AND "
                           "J.JUS_CODIGO = N.JUS_CODIGOCANC LEFT JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND "
                           "D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = "
                           "D.LOJ_CODIGO AND C.CLI_CODIGO = D.CLI_CODIGO WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND "
                           "V.VEN_CONTROLE = :V"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", nf.LOJ_CODIGO}, {"D", nf.CAI_DATA}, {"V", nf.VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    auto texto = [&](int i) { return ds->Field(i).isNull() ? QString() : ds->Field(i).asString().trimmed(); };
    // The fields below are read by position, so a change to the SELECT list must move these
    // indexes too.
    d = DadosNFCe();
    d.VEN_TIPOVENDA = int(ds->Field(0).asInteger());
    d.DOC_DOCUMENTO = texto(1);
    d.VNE_STATUS = texto(2).toUpper();
    d.VNE_SATNUMSERIE = texto(3);
    d.VNE_SATSESSAO = texto(4);
    d.JUS_DESCRICAO = texto(5);
    d.CLI_CODIGO = int(ds->Field(6).asInteger());
    d.CLI_NOME = texto(7);
    return true;
}

// r is filled on a refusal and is not reset on success, so it has a meaning only when the result
// is false. A wrong CFOP is refused alone and names its field; missing fields are gathered and
// reported together without one.
bool ValidarItensNFCe(TMDCore &md, const NFeManual &nf, const DadosNFCe &d, RecusaNFCe &r)
{
    // The CFOP is tested here only for a sale that must name a document and whose recipient's
    // state is known; ValidarGravacaoNFCe tests it without those two conditions. A CFOP of 0 skips
    // the test and shows up in the missing list instead.
    if (nf.CFO_CODIGO > 0 && !nf.UF.trimmed().isEmpty() && d.exigeDocumento() && !cfopSaida(md, nf.CFO_CODIGO, nf, r.aviso)) {
        r.campo = QStringLiteral("cedCFOP");
        return false;
    }
    QStringList faltando;
    if (!nf.CAI_DATA.isValid())
        faltando << QStringLiteral("DATA DE SAÍDA");
    if (d.exigeDocumento() && d.DOC_DOCUMENTO.isEmpty())
        faltando << QStringLiteral("CPF OU CNPJ DO CLIENTE");
    if (nf.VNE_SERIE.trimmed().isEmpty())
        faltando << QStringLiteral("SÉRIE");
    if (nf.CFO_CODIGO <= 0)
        faltando << QStringLiteral("CFOP");
    if (nf.VNE_CONTROLE <= 0)
        faltando << QStringLiteral("CONTROLE");
    if (!faltando.isEmpty()) {
        r.aviso = listaCampos(QStringLiteral("Favor preencher o(s) campo(s)\r"), faltando);
        r.campo.clear();
        return false;
    }
    return true;
}

// The checks run from series to date to CFOP, each stopping at its own field, and only then come
// the required fields as one list. The total is not looked at here: that is ValidarTotalNFCe.
bool ValidarGravacaoNFCe(TMDCore &md, const NFeManual &nf, const DadosNFCe &d, RecusaNFCe &r)
{
    bool serieOk = false;
    (void)nf.VNE_SERIE.trimmed().toInt(&serieOk);
    // The series must read as a whole number: " 1 " passes after trimming, while an empty text or
    // "1A" is refused.
    if (!serieOk) {
        r = {QStringLiteral("Série da nota fiscal inválida. "), QStringLiteral("edtSerie")};
        return false;
    }
    if (!nf.CAI_DATA.isValid()) {
        r = {QStringLiteral("Data inválida."), QStringLiteral("dedData")};
        return false;
    }
    if (nf.CFO_CODIGO > 0 && !cfopSaida(md, nf.CFO_CODIGO, nf, r.aviso)) {
        r.campo = QStringLiteral("cedCFOP");
        return false;
    }
    QStringList faltando{};
    if (d.exigeDocumento() && d.DOC_DOCUMENTO.isEmpty())
        faltando << QStringLiteral("CPF OU CNPJ DO CLIENTE");
    if (nf.CFO_CODIGO <= 0)
        faltando << QStringLiteral("CFOP");
    // The accepted purposes are 1, 2 and 3; 0 or 4 is reported as FINALIDADE.
    if (nf.VNE_FINALIDADE < 1 || nf.VNE_FINALIDADE > 3)
        faltando << QStringLiteral("FINALIDADE");
    if (nf.NOP_CODIGO <= 0)
        faltando << QStringLiteral("NATUREZA DE OPERAÇÃO");
    if (!faltando.isEmpty()) {
        r = {listaCampos(QStringLiteral("Favor preencher o(s) campo(s)\r"), faltando), QString()};
        return false;
    }
    return true;
}

bool ValidarTotalNFCe(const NFeManual &nf, RecusaNFCe &r)
{
    // A document without lines passes even with a total of zero; the refusal needs at least one
    // line.
    if (!nf.itens.isEmpty() && nf.totais.VEN_VLRTOTAL.isZero()) {
        r = {QStringLiteral("O valor total do documento fiscal não pode ser zero."), QStringLiteral("cedCFOP")};
        return false;
    }
    return true;
}

bool LancamentoNFCeValido(const NFeManual &nf, const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // The lines keep the sale's launch numbers, with gaps where items were cancelled.
    return ok && LinhaNFCe(nf, n) != nullptr;
}

// The pointer leads into nf.itens, so it must not be kept once that list is changed or the invoice
// goes away.
const ItemNFeManual *LinhaNFCe(const NFeManual &nf, int numLancto)
{
    for (const ItemNFeManual &it : nf.itens)
        if (it.VIT_NUMLANCTO == numLancto)
            return &it;
    return nullptr;
}

// The access level is tested first, so an operator without it gets that warning and no query is
// made. After it come the CFOP, the list of empty fields and last the tax codes, which ValidarCST
// judges only when none of them is blank.
bool ValidarItemNFCe(TMDCore &md, const ItemNFeManual &linha, int permissao, QString &aviso, const QString &ufDestino)
{
    if (permissao <= 1) {
        aviso = Untfuncoes::TextoPermissaoNaoConcedida();
        return false;
    }
    if (linha.CFO_CODIGO > 0 && !CFOPValido(md, linha.CFO_CODIGO, QStringLiteral("S"), ufDestino, !ufDestino.trimmed().isEmpty(), aviso))
        return false;
    QStringList faltando;
    if (linha.VIT_NUMLANCTO <= 0)
        faltando << QStringLiteral("LANÇAMENTO");
    if (linha.PRO_CODIGO <= 0)
        faltando << QStringLiteral("CÓDIGO DO ITEM");
    if (linha.PRO_UNIDADE.trimmed().isEmpty())
        faltando << QStringLiteral("UN (NF)");
    // The label carries the unit of the line, so "kg" is shown as "QTDE (KG)".
    if (linha.VIT_QTDE.isZero())
        faltando << QStringLiteral("QTDE (%1)").arg(linha.PRO_UNIDADE.trimmed().toUpper());
    if (linha.VIT_VLRUNIT.isZero())
        faltando << QStringLiteral("VALOR UNITÁRIO");
    if (linha.VIT_SUBTOTAL.isZero())
        faltando << QStringLiteral("VALOR TOTAL");
    if (linha.CFO_CODIGO <= 0)
        faltando << QStringLiteral("CFOP");
    if (linha.imposto.ICM_CST.trimmed().isEmpty())
        faltando << QStringLiteral("ICMS CST");
    if (linha.imposto.PIS_CST.trimmed().isEmpty())
        faltando << QStringLiteral("PIS CST");
    if (linha.imposto.COF_CST.trimmed().isEmpty())
        faltando << QStringLiteral("COFINS CST");
    if (!faltando.isEmpty()) {
        aviso = listaCampos(QStringLiteral("Preencha o(s) campo(s)\r"), faltando);
        return false;
    }
    return ValidarCST(md, linha.imposto, aviso);
}

} // namespace Nfce
