/*
 * Keeps an NF-e in memory, checks it, and stores and reloads it across the sale, document, line,
 * payment and reference tables. Lines enter and leave through AdicionarItem and RemoverItem, which
 * move the totals with them, while CarregarNFeManual takes the totals from the stored header. The
 * customer or store check fills the recipient's state, which ValidarGravacao then needs for the
 * CFOP, so it comes first. GravarNFeManual draws the numbers and then writes the rows in one
 * transaction. Product lookup, the invoice search and the correction of a rejected NFC-e share the
 * same tables and CFOP check.
 */
#include "fiscal/invoice/nota/NFeManual.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_cfop.h"
#include "core/Untfuncoes_text.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <algorithm>

namespace Nfce {

// The product is rounded once, half up, and the result is what Somar adds to the invoice. Changing
// the quantity or the price leaves VIT_SUBTOTAL stale until this is called again.
void ItemNFeManual::CalcularTotal()
{
    VIT_SUBTOTAL = Currency::productRounded({VIT_QTDE, VIT_VLRUNIT}, 1, 2, Currency::Rounding::HalfUp);
}

// Adds a line with sinal 1 and takes it out with -1, then works out the invoice total again.
// Taking out is exact only while the line still has the values it was added with, so a line to be
// changed is removed first and added again afterwards. IPI, freight, insurance, other expenses and
// discount do not come from lines and stay as they are.
void TotaisNFe::Somar(const ItemNFeManual &item, int sinal)
{
    const ImpostoItemNFe &i = item.imposto;
    VNE_TOTBCICMS += i.VIN_BCICMS * sinal;
    VNE_TOTICMS += i.VIN_VLRICMS * sinal;
    VNE_TOTBCICMSST += i.VIN_BCICMSST * sinal;
    VNE_TOTICMSST += i.VIN_VLRICMSST * sinal;
    VIT_SUBTOTAL += item.VIT_SUBTOTAL * sinal;
    VNE_TOTPIS += i.VIN_VLRPIS * sinal;
    VNE_TOTCOFINS += i.VIN_VLRCOFINS * sinal;
    CalcularTotalNota();
}

// Has to be called after a change to freight, insurance, IPI, other expenses or discount, since
// only Somar calls it by itself. ICMS, PIS and COFINS are left out of the sum because they are
// already inside the price; ICMS ST and IPI are charged on top. Subtotal 100.00, ST 5.00, freight
// 10.00 and discount 3.00 give 112.00.
void TotaisNFe::CalcularTotalNota()
{
    VEN_VLRTOTAL = VNE_VLRFRETE + (VNE_TOTICMSST + VIT_SUBTOTAL + VNE_TOTIPI) + VNE_VLRSEGURO + VNE_OUTRASDESPESAS - VEN_VLRDESCTO;
}

int NFeManual::ProximoLancamento() const
{
    int maior = 0;
    for (const ItemNFeManual &i : itens)
        maior = std::max(maior, i.VIT_NUMLANCTO);
    return maior + 1;
}

// The launch number is taken as it comes. Item and RemoverItem stop at the first match, so a
// repeated number would hide the later line; ProximoLancamento gives a free one.
void NFeManual::AdicionarItem(const ItemNFeManual &item)
{
    itens << item;
    totais.Somar(item, 1);
}

// The pointer leads into itens and is good only until that list changes; nullptr means there is no
// such line.
const ItemNFeManual *NFeManual::Item(int numLancto) const
{
    for (const ItemNFeManual &i : itens)
        if (i.VIT_NUMLANCTO == numLancto)
            return &i;
    return nullptr;
}

const DocReferenciado *NFeManual::Referencia(int sequencia) const
{
    for (const DocReferenciado &r : referencias)
        if (r.VDR_SEQUENCIA == sequencia)
            return &r;
    return nullptr;
}

// Same rule as for the lines: references 1 and 4 give 5, none gives 1. The save also uses it to
// find where to go on numbering.
int NFeManual::ProximaReferencia() const
{
    int maior = 0;
    for (const DocReferenciado &r : referencias)
        maior = std::max(maior, r.VDR_SEQUENCIA);
    return maior + 1;
}

// Replaces the reference with the same sequence, or inserts a new one at its place. The list has
// to be in ascending order for the insertion to be right, which this method keeps and
// CarregarNFeManual provides by its ORDER BY.
void NFeManual::GravarReferencia(const DocReferenciado &ref)
{
    for (DocReferenciado &r : referencias)
        if (r.VDR_SEQUENCIA == ref.VDR_SEQUENCIA) {
            r = ref;
            return;
        }
    // Stops at the first sequence that is not lower: with 1 and 3 stored, a new 2 stops at
    // position 1 and goes between them, and a 9 runs to the end and is appended.
    qsizetype pos = 0;
    while (pos < referencias.size() && referencias.at(pos).VDR_SEQUENCIA < ref.VDR_SEQUENCIA)
        ++pos;
    referencias.insert(pos, ref);
}

// The other references keep their sequences, so removing 2 from 1, 2 and 3 leaves 1 and 3.
bool NFeManual::RemoverReferencia(int sequencia)
{
    for (qsizetype i = 0; i < referencias.size(); ++i)
        if (referencias.at(i).VDR_SEQUENCIA == sequencia) {
            referencias.removeAt(i);
            return true;
        }
    return false;
}

// Reads a typed sequence, with 0 standing for a refused one: " 12 " gives 12, while "abc", "0",
// "-1" and "32767" give 0. A caller can test for 0 because valid sequences start at 1.
int SequenciaNFe(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 32766 ? n : 0;
}

bool NFeManual::RemoverItem(int numLancto)
{
    for (qsizetype i = 0; i < itens.size(); ++i) {
        if (itens.at(i).VIT_NUMLANCTO == numLancto) {
            // The line has to leave the totals before it leaves the list, because Somar reads its
            // values from there.
            totais.Somar(itens.at(i), -1);
            itens.removeAt(i);
            return true;
        }
    }
    return false;
}

namespace {

// Besides null and blank, a text that is just the unfilled CNPJ or CPF mask counts as empty.
// Without this a customer saved with an untouched mask would pass as having a document.
bool vazio(const SqlValue &v)
{
    const QString t = v.asString().trimmed();
    return v.isNull() || t.isEmpty() || t == QLatin1String("__.___.___/____-__") || t == QLatin1String("___.___.___-__");
}

// Gives the heading followed by one "-LABEL" row per missing field. CadastroIncompleto recognises
// some of these warnings by their heading, so the heading must stay at the start.
QString listaFaltando(const QString &cabecalho, const QStringList &faltando)
{
    QString texto = cabecalho;
    for (const QString &f : faltando)
        texto += QLatin1Char('-') + f + QLatin1Char('\r');
    return texto;
}

} // namespace

// Copies the customer's name, state, document and address into nf and refuses when the
// registration has gaps. The copy is made even when fields are missing, so after that refusal nf
// already shows the customer. A code not found clears the four fields, while a failed query leaves
// them untouched though the warning is the same.
bool ValidaNFeCliente(TMDCore &md, NFeManual &nf, QString &aviso)
{
    DataSetPtr ds;
    // The city comes by a left join, so a customer whose city is not registered is still found and
    // is reported with UF, CÓDIGO IBGE and CIDADE missing. The document of the linked consumer
    // record goes before the customer's own.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT I.CLI_NOME, C.CID_UF, COALESCE(D.DOC_DOCUMENTO, I.CLI_CPFCNPJ), I.CLI_ENDERECO, I.CLI_BAIRRO, "
                                                "I.CLI_ENDNUM, C.CID_CODIBGE, C.CID_NOME FROM CADCLIENTE I LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = "
                                                "I.LOJ_CODIGO AND D.DOC_CODIGO = I.DOC_CODIGO LEFT JOIN CADCIDADE C ON C.CID_CODIGO = I.CID_CODIGO "
                                                "WHERE I.LOJ_CODIGO = :L AND I.CLI_CODIGO = :C"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", nf.LOJ_CODIGO}, {"C", nf.CLI_CODIGO}})
        != TMDDatabase::rsOk) {
        aviso = QStringLiteral("Cliente não encontrado.");
        return false;
    }
    if (ds->IsEmpty()) {
        nf.VEN_NOMECLI.clear();
        nf.VEN_CPFCNPJ.clear();
        nf.UF.clear();
        nf.VEN_ENDERECOCLI.clear();
        aviso = QStringLiteral("Cliente não encontrado.");
        return false;
    }
    // The city's municipality code is its IBGE code (CID_CODIBGE), which the NF-e carries; the
    // city's own key says nothing of it.
    static const char *const rotulos[] = {"Nome", "UF", "CPF ou CNPJ", "ENDEREÇO", "BAIRRO", "NÚMERO DO ENDEREÇO", "CÓDIGO IBGE", "CIDADE"};
    QStringList faltando;
    // The position ties each column to its label, so the SELECT list, rotulos and the limit of 8
    // must change together. Address number, IBGE code and city name are only tested, not copied
    // into nf.
    for (int i = 0; i < 8; ++i)
        if (vazio(ds->Field(i)))
            faltando << QString::fromUtf8(rotulos[i]);
    nf.VEN_NOMECLI = ds->Field(0).asString().trimmed();
    nf.UF = ds->Field(1).asString().trimmed();
    nf.VEN_CPFCNPJ = ds->Field(2).asString().trimmed();
    nf.VEN_ENDERECOCLI = ds->Field(3).asString().trimmed();
    if (!faltando.isEmpty()) {
        aviso = listaFaltando(QStringLiteral("Favor preencher no cadastro de clientes o(s) campo(s)\r"), faltando);
        return false;
    }
    return true;
}

// Refuses when the store's registration has gaps and, for an invoice that is not of type "V", also
// makes the store itself the recipient. For type "V" the recipient is left as ValidaNFeCliente set
// it.
bool ValidaNFeLoja(TMDCore &md, NFeManual &nf, QString &aviso)
{
    DataSetPtr ds;
    // The city code is taken from CADCIDADE and not from the store's row, so a code that points to
    // no city counts as missing, together with its state.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT L.LOJ_RAZAOSOCIAL, L.LOJ_CNPJ, L.LOJ_IE, L.LOJ_ENDERECO, L.LOJ_ENDNUM, L.LOJ_BAIRRO, "
                                                "L.LOJ_CEP, L.LOJ_CRT, C.CID_CODIGO, L.LOJ_IM, L.LOJ_CNAE, C.CID_UF FROM CADLOJA L "
                                                "LEFT JOIN CADCIDADE C ON C.CID_CODIGO = L.CID_CODIGO WHERE L.LOJ_CODIGO = :L"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", nf.LOJ_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        aviso = QStringLiteral("Loja não encontrada.");
        return false;
    }
    static const char *const rotulos[] = {"Razão", "CNPJ", "IE", "ENDEREÇO", "Nº", "BAIRRO", "CEP", "CRT", "CIDADE", "IM",
                                          "CNAE (Obrigatório quando informado I.M)", "UF CIDADE"};
    QStringList faltando;
    const bool temIM = !ds->Field(9).asString().trimmed().isEmpty();
    for (int i = 0; i < 12; ++i) {
        const SqlValue v = ds->Field(i);
        // Column 9 (IM) is optional, and column 10 (CNAE) is required only when IM is filled. With
        // both blank neither is listed; with IM filled and CNAE blank the CNAE is listed.
        if (!(v.isNull() || v.asString().trimmed().isEmpty()) || i == 9 || (i == 10 && !temIM))
            continue;
        faltando << QString::fromUtf8(rotulos[i]);
    }
    // Done before the missing fields are judged, so the recipient is filled in even when the
    // function then refuses.
    if (nf.tipo != QLatin1String("V")) {
        nf.VEN_NOMECLI = ds->Field(0).asString().trimmed();
        nf.VEN_ENDERECOCLI = ds->Field(3).asString().trimmed();
        nf.UF = ds->Field(11).asString().trimmed();
        nf.VEN_CPFCNPJ = ds->Field(1).asString().trimmed();
    }
    if (!faltando.isEmpty()) {
        aviso = listaFaltando(QStringLiteral("Favor preencher no cadastro da loja o(s) campo(s)\r"), faltando);
        return false;
    }
    return true;
}

// Tells a registration with gaps from a customer or store not found by the opening words of the
// warning. ValidaNFeCliente and ValidaNFeLoja both start theirs with this text, so changing the
// wording there breaks the answer here.
bool CadastroIncompleto(const QString &aviso)
{
    return aviso.startsWith(QStringLiteral("Favor preencher no cadastro"));
}

// Gives the SQL condition and its parameters for the CFOP search, so that the list offers codes of
// the invoice's own direction. A fixed code narrows the list to that one code, except for type
// "V", where it is ignored; 0 or less means no fixed code.
FiltroPesquisa FiltroPesquisaCFOP(const QString &tipo, int cfopFixo)
{
    if (tipo != QLatin1String("V") && cfopFixo > 0)
        return {QStringLiteral("CFO_CODIGO = :CFOP"), {{"CFOP", cfopFixo}}};
    // The CFOP's way is its first digit (1 to 3 entries, 5 to 7 exits), as the save checks it.
    if (tipo == QLatin1String("E"))
        return {QStringLiteral("CFO_CODIGO BETWEEN :DE AND :ATE"), {{"DE", 1000}, {"ATE", 3999}}};
    // Types other than "E" are exits, as in CFOPValido.
    return {QStringLiteral("CFO_CODIGO BETWEEN :DE AND :ATE"), {{"DE", 5000}, {"ATE", 7999}}};
}

// Only "E" is checked as an entry; "V" and "S" both go as exits. The state is trimmed and put in
// upper case before it is compared, and compararUF false leaves the comparison out, for callers
// that do not know the recipient's state. The warning text comes from the shared check.
bool CFOPValido(TMDCore &md, int cfop, const QString &tipo, const QString &ufDestino, bool compararUF, QString &aviso)
{
    // the check every screen of products and invoices shares, with its own refusals
    return Untfuncoes::ConferirCFOP(md, QString::number(cfop), ufDestino.trimmed().toUpper(),
                                    tipo == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("S"), compararUF, aviso);
}

namespace {

// The CFOP registered and going the invoice's way, inside or outside the store's state.
bool cfopValido(TMDCore &md, const NFeManual &nf, QString &aviso) { return CFOPValido(md, nf.CFO_CODIGO, nf.tipo, nf.UF, true, aviso); }

} // namespace

// Stops at an invalid date, operation or CFOP, and then lists the remaining empty fields together.
// nf.UF must be filled beforehand, because the CFOP is compared with the state here without asking
// whether it is known. The total is left to ValidarTotalNFe.
bool ValidarGravacao(TMDCore &md, const NFeManual &nf, QString &aviso, QString *campo)
{
    // Names the field to focus and returns false in one step; campo may be null when the caller
    // has no use for it.
    const auto recusar = [&](const QString &nome) {
        if (campo)
            *campo = nome;
        return false;
    };
    // Cleared first, so a refusal that names no field, such as the date or the list of missing
    // ones, does not leave an old name behind.
    if (campo)
        campo->clear();
    if (!nf.CAI_DATA.isValid()) {
        aviso = QStringLiteral("Data inválida.");
        return false;
    }
    if (nf.NOP_CODIGO <= 0) {
        aviso = QStringLiteral("Natureza de operação inválida.");
        return recusar(QStringLiteral("cedNOP_CODIGO"));
    }
    // A CFOP of 0 is not sent to the check but falls into the missing list below, where it is
    // named along with the other gaps.
    if (nf.CFO_CODIGO > 0 && !cfopValido(md, nf, aviso))
        return recusar(QStringLiteral("cedCFOP"));
    QStringList faltando;
    if (nf.CLI_CODIGO <= 0)
        faltando << QStringLiteral("CÓDIGO DO CLIENTE");
    if (nf.CFO_CODIGO <= 0)
        faltando << QStringLiteral("CFOP");
    if (nf.VNE_FINALIDADE < 1 || nf.VNE_FINALIDADE > 3)
        faltando << QStringLiteral("FINALIDADE");
    if (nf.VNE_SERIE.trimmed().isEmpty())
        faltando << QStringLiteral("SÉRIE");
    if (!faltando.isEmpty()) {
        aviso = listaFaltando(QStringLiteral("Preencha o(s) campo(s)\r"), faltando);
        return false;
    }
    return true;
}

// An invoice that has no lines yet may total zero; one with lines may not, for example when the
// discount equals everything else in the sum.
bool ValidarTotalNFe(const NFeManual &nf, QString &aviso)
{
    if (!nf.itens.isEmpty() && nf.totais.VEN_VLRTOTAL.isZero()) {
        aviso = QStringLiteral("O valor total da nota / documento fiscal não pode ser zero.");
        return false;
    }
    return true;
}

namespace {

// Transaction 0 on the principal component joins the transaction the caller has open, so nothing
// run through here is kept until that one is confirmed.
bool exec(TMDDatabase &db, const QString &sql, const SqlParams &p)
{
    return db.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk;
}

// For codes in which 0 is a real value: -1 stands for none and is stored as null, while 0 is
// stored as 0. CarregarNFeManual makes the opposite conversion.
SqlValue cod(int c) { return c >= 0 ? SqlValue(c) : SqlValue(); }

// Writes the whole invoice and stops at the first statement that fails. It neither opens nor ends
// a transaction, and the children are deleted before they are inserted again, so it must run
// inside the caller's transaction or a failure half way would lose stored lines.
bool gravarLinhas(TMDCore &md, const NFeManual &nf)
{
    TMDDatabase &db = MDDatabase(md);
    const TMDIdentity &id = MDIdentity(md);
    const SqlParams chave{{"L", nf.LOJ_CODIGO}, {"D", nf.CAI_DATA}, {"V", nf.VEN_CONTROLE}};
    // Puts the invoice key in front of the values of one statement, so each call lists only what
    // is its own.
    auto com = [&](SqlParams extra) {
        SqlParams p = chave;
        p.insert(p.end(), extra.begin(), extra.end());
        return p;
    };
    const TotaisNFe &t = nf.totais;
    // The paid value is bound from the same parameter as the total, so the two are equal. The
    // situation goes to 'A', which PesquisarNFe lists as "Transmissão Pendente", whatever it was
    // before. Document, name and address are cut to 18, 60 and 100 characters.
    if (!exec(db, QStringLiteral("UPDATE OR INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                                 "VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRPAGO, VEN_VLRDESCTO, VEN_TROCO, VEN_VLRCVALE, VEN_CPFCNPJ, "
                                 "VEN_NOMECLI, VEN_ENDERECOCLI) VALUES (:L, :D, :V, :AB, :PDV, 6, 'A', :BRUTO, :TOTAL, :TOTAL, :DESC, :TROCO, "
                                 ":CVALE, :DOC, :NOME, :ENDER) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"),
              com({{"AB", id.iCAI_ABERTURA}, {"PDV", id.iPDV_CODIGO}, {"BRUTO", t.VIT_SUBTOTAL}, {"TOTAL", t.VEN_VLRTOTAL},
                   {"DESC", t.VEN_VLRDESCTO}, {"TROCO", nf.VEN_TROCO}, {"CVALE", nf.VEN_VLRCVALE}, {"DOC", nf.VEN_CPFCNPJ.left(18)},
                   {"NOME", nf.VEN_NOMECLI.left(60)}, {"ENDER", nf.VEN_ENDERECOCLI.left(100)}})))
        return false;
    // The lines, payments, references and information are the ones the invoice holds now: what the
    // operator removed goes too.
    for (const char *tabela : {"VENDAITEMNFE", "VENDAITEM", "VENDAFINAL", "VENDANFEDOCREF", "VENDAINFCOMPLEMENTAR"})
        if (!exec(db, QStringLiteral("DELETE FROM %1 WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V").arg(QLatin1String(tabela)),
                  chave))
            return false;
    // Protocol, receipt, sending and cancelling dates are set back to null. VNE_CHAVENFE is not in
    // the column list, so on an invoice stored before, the key already there is kept.
    if (!exec(db, QStringLiteral("UPDATE OR INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TOTBCICMS, VNE_TOTICMS, VNE_TOTBCICMSST, "
                                 "VNE_TOTICMSST, VNE_VLRFRETE, VNE_VLRSEGURO, VNE_TOTIPI, VNE_TOTPIS, VNE_TOTCOFINS, VNE_OUTRASDESPESAS, "
                                 "VNE_TIPOEMISSAO, VNE_FINALIDADE, VNE_MODELODOC, CLI_CODIGO, VNE_PROTOCOLO, VNE_RECIBO, VNE_DATAENVIO, "
                                 "VNE_HORAENVIO, VNE_DATACANC, VNE_HORACANC, VNE_TIPOPGTO, VNE_CONTROLE, CFO_CODIGO, VNE_SERIE, NOP_CODIGO, "
                                 "VNE_TIPONF, VNE_NUMERO) VALUES (:L, :D, :V, :BC, :ICMS, :BCST, :ST, :FRETE, :SEG, :IPI, :PIS, :COF, :OUT, "
                                 ":TE, :FIN, 55, :CLI, NULL, NULL, NULL, NULL, NULL, NULL, 0, :CTRL, :CFOP, :SERIE, :NOP, :TIPO, :NUM) "
                                 "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"),
              com({{"BC", t.VNE_TOTBCICMS}, {"ICMS", t.VNE_TOTICMS}, {"BCST", t.VNE_TOTBCICMSST}, {"ST", t.VNE_TOTICMSST},
                   {"FRETE", t.VNE_VLRFRETE}, {"SEG", t.VNE_VLRSEGURO}, {"IPI", t.VNE_TOTIPI}, {"PIS", t.VNE_TOTPIS},
                   {"COF", t.VNE_TOTCOFINS}, {"OUT", t.VNE_OUTRASDESPESAS}, {"TE", nf.VNE_TIPOEMISSAO}, {"FIN", nf.VNE_FINALIDADE},
                   {"CLI", nf.CLI_CODIGO}, {"CTRL", nf.VNE_CONTROLE}, {"CFOP", nf.CFO_CODIGO}, {"SERIE", nf.VNE_SERIE.trimmed()},
                   {"NOP", nf.NOP_CODIGO}, {"TIPO", nf.tipo}, {"NUM", nf.VNE_NUMERO}})))
        return false;
    for (const ItemNFeManual &it : nf.itens) {
        const ImpostoItemNFe &i = it.imposto;
        // In a type "S" invoice PRO_CODIGO holds a stock item's code. It is then stored as
        // ITE_CODIGO in VENDAITEMNFE and the product column of VENDAITEM stays null; for the other
        // types it is the reverse.
        const bool saida = nf.tipo == QLatin1String("S");
        // Each line needs its row in both tables under the same launch number, because
        // CarregarNFeManual joins them and would not show a line with only one. The rate is
        // written as text with a point, 18 as "18.00".
        if (!exec(db, QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                                     "VIT_SUBTOTAL, VIT_ALIQUOTA, VIT_CANCELADO) VALUES (:L, :D, :V, :N, :P, :Q, :U, :S, :A, 'N')"),
                  com({{"N", it.VIT_NUMLANCTO}, {"P", saida ? SqlValue() : SqlValue(it.PRO_CODIGO)}, {"Q", it.VIT_QTDE},
                       {"U", it.VIT_VLRUNIT}, {"S", it.VIT_SUBTOTAL},
                       {"A", i.VIN_ALIQICMS.format(QStringLiteral("0.00"), QLatin1Char('.'))}})))
            return false;
        // CSO_CODIGO treats 0 as none and is stored as null then, unlike the three codes that pass
        // through cod, where 0 is kept.
        if (!exec(db, QStringLiteral("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, ITE_CODIGO, ICM_CST, OCS_CODIGO, "
                                     "CMI_CODIGO, CMS_CODIGO, CSO_CODIGO, CFO_CODIGO, VIN_BCICMS, VIN_ALIQICMS, VIN_ALIQICMSREDBC, VIN_VLRICMS, "
                                     "VIN_BCICMSSTRET, VIN_VLRICMSSTRET, VIN_BCICMSST, VIN_ALIQICMSST, VIN_ALIQICMSREDBCST, VIN_VLRICMSST, PIS_CST, "
                                     "VIN_BCPIS, VIN_QTDEBCPIS, VIN_ALIQPISPERC, VIN_ALIQPISVALOR, VIN_VLRPIS, COF_CST, VIN_BCCOFINS, "
                                     "VIN_QTDEBCCOFINS, VIN_ALIQCOFINSPERC, VIN_ALIQCOFINSVALOR, VIN_VLRCOFINS, VIN_ALIQSIMPLES, VIN_VLRICMSSIMPLES) "
                                     "VALUES (:L, :D, :V, :N, :ITE, :ICST, :OCS, :CMI, :CMS, :CSO, :CFOP, :BC, :AL, :RED, :VL, :BCRET, :VLRET, "
                                     ":BCST, :ALST, :REDST, :VLST, :PCST, :BCP, :QBP, :APP, :APV, :VLP, :CCST, :BCC, :QBC, :ACP, :ACV, :VLC, :ASN, :VSN)"),
                  com({{"N", it.VIT_NUMLANCTO}, {"ITE", saida ? SqlValue(it.PRO_CODIGO) : SqlValue()}, {"ICST", i.ICM_CST},
                       {"OCS", cod(i.OCS_CODIGO)}, {"CMI", cod(i.CMI_CODIGO)}, {"CMS", cod(i.CMS_CODIGO)},
                       {"CSO", i.CSO_CODIGO > 0 ? SqlValue(i.CSO_CODIGO) : SqlValue()}, {"CFOP", it.CFO_CODIGO},
                       {"BC", i.VIN_BCICMS}, {"AL", i.VIN_ALIQICMS}, {"RED", i.VIN_ALIQICMSREDBC}, {"VL", i.VIN_VLRICMS},
                       {"BCRET", i.VIN_BCICMSSTRET}, {"VLRET", i.VIN_VLRICMSSTRET}, {"BCST", i.VIN_BCICMSST}, {"ALST", i.VIN_ALIQICMSST},
                       {"REDST", i.VIN_ALIQICMSREDBCST}, {"VLST", i.VIN_VLRICMSST}, {"PCST", i.PIS_CST}, {"BCP", i.VIN_BCPIS},
                       {"QBP", i.VIN_QTDEBCPIS}, {"APP", i.VIN_ALIQPISPERC}, {"APV", i.VIN_ALIQPISVALOR}, {"VLP", i.VIN_VLRPIS},
                       {"CCST", i.COF_CST}, {"BCC", i.VIN_BCCOFINS}, {"QBC", i.VIN_QTDEBCCOFINS}, {"ACP", i.VIN_ALIQCOFINSPERC},
                       {"ACV", i.VIN_ALIQCOFINSVALOR}, {"VLC", i.VIN_VLRCOFINS}, {"ASN", i.VIN_ALIQSIMPLES},
                       {"VSN", i.VIN_VLRICMSSIMPLES}})))
            return false;
    }
    // Payments are numbered again from 1 in the order of the list, so the number a payment was
    // loaded with is not kept after one before it is removed.
    int n = 0;
    for (const PagamentoNFe &p : nf.pagamentos)
        if (!exec(db, QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                     "VALUES (:L, :D, :V, :N, :F, :VAL)"),
                  com({{"N", ++n}, {"F", p.FIN_CODIGO}, {"VAL", p.VFI_VALOR}})))
            return false;
    // Each document under the sequence it was given; one without (or repeated) after the highest.
    QSet<int> sequencias;
    // n starts at the highest sequence in use, so the numbers given below cannot meet one that
    // comes later in the list. Sequences 1, 0, 3 and 3 are stored as 1, 4, 3 and 5.
    n = nf.ProximaReferencia() - 1;
    for (const DocReferenciado &r : nf.referencias) {
        const int seq = r.VDR_SEQUENCIA > 0 && !sequencias.contains(r.VDR_SEQUENCIA) ? r.VDR_SEQUENCIA : ++n;
        sequencias << seq;
        // Only the columns of the document's type are written: the key for type 1, and model, ECF
        // number and COO for type 2. What the structure still holds of the other kind is stored as
        // null.
        if (!exec(db, QStringLiteral("INSERT INTO VENDANFEDOCREF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDR_SEQUENCIA, VDR_TIPODOC, VDR_CHAVENFEREF, "
                                     "VDR_MODELOCF, VDR_NUMECF, VDR_COO) VALUES (:L, :D, :V, :N, :T, :CH, :MOD, :ECF, :COO)"),
                  com({{"N", seq}, {"T", r.VDR_TIPODOC},
                       {"CH", r.VDR_TIPODOC == 1 ? SqlValue(r.VDR_CHAVENFEREF) : SqlValue()},
                       {"MOD", r.VDR_TIPODOC == 2 ? SqlValue(r.VDR_MODELOCF) : SqlValue()},
                       {"ECF", r.VDR_TIPODOC == 2 ? SqlValue(r.VDR_NUMECF) : SqlValue()},
                       {"COO", r.VDR_TIPODOC == 2 ? SqlValue(r.VDR_COO) : SqlValue()}})))
            return false;
    }
    for (int inf : nf.infComplementares)
        if (!exec(db, QStringLiteral("INSERT INTO VENDAINFCOMPLEMENTAR (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, INF_CODIGO) VALUES (:L, :D, :V, :I)"),
                  com({{"I", inf}})))
            return false;
    return true;
}

} // namespace

// Stores a new or an edited invoice, after the checks were made by the caller. The numbers are
// drawn outside the transaction of the rows, so a failed write does not give them back.
// r.numeroTomado tells which document number this call took, even when r.gravou stays false.
ResultadoGravacaoNFe GravarNFeManual(TMDCore &md, NFeManual &nf)
{
    ResultadoGravacaoNFe r;
    TMDDatabase &db = MDDatabase(md);
    const TMDIdentity &id = MDIdentity(md);
    TMDCounters &cont = MDCounters(md);
    const QString falha = QStringLiteral("Falha ao gravar nota fiscal, os dados serão perdidos.");
    // Kept in a variable because the drawing below fills nf, and the later failure path still has
    // to know how the invoice came in.
    const bool nova = nf.nova();
    if (nova) {
        // The numbers are drawn now, so two terminals never write over each other's invoice.
        nf.LOJ_CODIGO = id.iLOJ_CODIGO;
        // The date has to be settled before the next step, because the sale's control number is
        // drawn for a store and a date. A new invoice without a valid date takes the terminal's
        // cash date.
        if (!nf.CAI_DATA.isValid())
            nf.CAI_DATA = id.dCAI_DATA;
        nf.VEN_CONTROLE = cont.GerarControleData(nf.LOJ_CODIGO, nf.CAI_DATA, QStringLiteral("VEN_CONTROLE"));
        nf.VNE_CONTROLE = cont.GerarControle(nf.LOJ_CODIGO, QStringLiteral("NFE_CONTROLE"));
        // Either counter failing ends the save before a row is written. VEN_CONTROLE goes back to
        // 0 so nf does not carry the key of an invoice that was never stored.
        if (nf.VEN_CONTROLE <= 0 || nf.VNE_CONTROLE <= 0) {
            nf.VEN_CONTROLE = 0;
            r.erro = falha;
            return r;
        }
    }
    // An invoice that already has its number keeps it, so saving again after an edit, or after a
    // write that failed on the same nf, does not use up another.
    if (nf.VNE_NUMERO == 0) {
        const int numero = TQfxNFCe::GerarControleNFe(db, id.iLojaPadrao, nf.VNE_SERIE.trimmed(), 55);
        if (numero <= 0) {
            // No number: nothing is written (a number the service could not advance is not used).
            r.erro = QStringLiteral("Não foi possível obter o número da NF-e.");
            if (nova)
                nf.VEN_CONTROLE = 0;
            return r;
        }
        nf.VNE_NUMERO = r.numeroTomado = numero;
        // Logged before the rows are written, so a number whose write is then rolled back still
        // leaves a trace.
        MDLogs(md).GravarLog(QStringLiteral("ErroPulaNumeroNota.LOG"), QStringLiteral("Numero da NFE botão confirmar: %1").arg(numero));
    }
    {
        // The block bounds the transaction: leaving it without confirmar undoes everything
        // gravarLinhas did, including the deleted lines.
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (!gravarLinhas(md, nf)) {
            r.erro = falha; // rolled back by the scope; the database error was shown
            return r;
        }
        tr.confirmar();
    }
    r.gravou = true;
    return r;
}

// Rebuilds an invoice from its rows for the terminal's store. If the sale is not found nf stays
// untouched, but a failure in one of the later queries returns false with nf partly filled, so it
// must not be used then. nf.UF is not loaded; ValidaNFeCliente or ValidaNFeLoja has to fill it
// before the CFOP is checked against the state.
bool CarregarNFeManual(TMDCore &md, const QDate &data, int venda, NFeManual &nf)
{
    TMDDatabase &db = MDDatabase(md);
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    const SqlParams chave{{"L", loja}, {"D", data}, {"V", venda}};
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT V.VEN_SITUACAO, V.VEN_VLRBRUTO, V.VEN_VLRDESCTO, V.VEN_VLRTOTAL, V.VEN_TROCO, V.VEN_VLRCVALE, "
                                    "V.VEN_NOMECLI, V.VEN_CPFCNPJ, V.VEN_ENDERECOCLI, N.* FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = "
                                    "V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L "
                                    "AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    // Holds ds by reference, so it reads whatever result ds has at that moment: the header here
    // and the lines after the next query. Header fields must therefore be read before ds is used
    // again.
    auto f = [&](const char *c) { return ds->FieldByName(QLatin1String(c)); };
    nf = NFeManual();
    nf.LOJ_CODIGO = loja;
    nf.CAI_DATA = data;
    nf.VEN_CONTROLE = venda;
    nf.VEN_SITUACAO = f("VEN_SITUACAO").asString().trimmed().toUpper();
    nf.VEN_NOMECLI = f("VEN_NOMECLI").asString().trimmed();
    nf.VEN_CPFCNPJ = f("VEN_CPFCNPJ").asString().trimmed();
    nf.VEN_ENDERECOCLI = f("VEN_ENDERECOCLI").asString().trimmed();
    nf.VEN_TROCO = f("VEN_TROCO").asCurrency();
    nf.VEN_VLRCVALE = f("VEN_VLRCVALE").asCurrency();
    // A document without a stored type is treated as "V".
    nf.tipo = f("VNE_TIPONF").asString().trimmed().isEmpty() ? QStringLiteral("V") : f("VNE_TIPONF").asString().trimmed();
    nf.CLI_CODIGO = int(f("CLI_CODIGO").asInteger());
    nf.VNE_CONTROLE = int(f("VNE_CONTROLE").asInteger());
    nf.VNE_SERIE = f("VNE_SERIE").asString().trimmed();
    nf.VNE_NUMERO = int(f("VNE_NUMERO").asInteger());
    nf.VNE_CHAVENFE = f("VNE_CHAVENFE").asString().trimmed();
    nf.CFO_CODIGO = int(f("CFO_CODIGO").asInteger());
    nf.NOP_CODIGO = int(f("NOP_CODIGO").asInteger());
    // A missing purpose is read as 1, which is within the range the save accepts.
    nf.VNE_FINALIDADE = f("VNE_FINALIDADE").isNull() ? 1 : int(f("VNE_FINALIDADE").asInteger());
    nf.VNE_TIPOEMISSAO = int(f("VNE_TIPOEMISSAO").asInteger());
    // The totals are read as stored instead of being summed from the lines. VIT_SUBTOTAL comes
    // from VEN_VLRBRUTO, the column gravarLinhas writes it to.
    TotaisNFe &t = nf.totais;
    t.VIT_SUBTOTAL = f("VEN_VLRBRUTO").asCurrency();
    t.VEN_VLRDESCTO = f("VEN_VLRDESCTO").asCurrency();
    t.VEN_VLRTOTAL = f("VEN_VLRTOTAL").asCurrency();
    t.VNE_TOTBCICMS = f("VNE_TOTBCICMS").asCurrency();
    t.VNE_TOTICMS = f("VNE_TOTICMS").asCurrency();
    t.VNE_TOTBCICMSST = f("VNE_TOTBCICMSST").asCurrency();
    t.VNE_TOTICMSST = f("VNE_TOTICMSST").asCurrency();
    t.VNE_TOTIPI = f("VNE_TOTIPI").asCurrency();
    t.VNE_TOTPIS = f("VNE_TOTPIS").asCurrency();
    t.VNE_TOTCOFINS = f("VNE_TOTCOFINS").asCurrency();
    t.VNE_VLRFRETE = f("VNE_VLRFRETE").asCurrency();
    t.VNE_VLRSEGURO = f("VNE_VLRSEGURO").asCurrency();
    t.VNE_OUTRASDESPESAS = f("VNE_OUTRASDESPESAS").asCurrency();
    const bool saida = nf.tipo == QLatin1String("S");
    // Description and unit come from the product or, when there is none, from the stock item,
    // which is why both are left joins: a line has just one of the two codes. The order by launch
    // number is the order in which the screens get the lines.
    if (db.Consultar(QStringLiteral("SELECT I.VIT_NUMLANCTO, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, N.*, "
                                    "COALESCE(P.PRO_DESCRICAO, E.ITE_DESCRICAO) AS DESCRICAO, COALESCE(P.PRO_UNIDADE, E.ITE_UNIDADE) AS UNIDADE, "
                                    "(SELECT R.PRO_NCM FROM RCADPRODUTO R WHERE R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO) "
                                    "AS NCM FROM VENDAITEM I JOIN VENDAITEMNFE N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.CAI_DATA = I.CAI_DATA AND "
                                    "N.VEN_CONTROLE = I.VEN_CONTROLE AND N.VIT_NUMLANCTO = I.VIT_NUMLANCTO LEFT JOIN CADPRODUTO P ON "
                                    "P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO LEFT JOIN CADITEMESTOQUE E ON "
                                    "E.LOJ_CODIGO = I.LOJ_CODIGO AND E.ITE_CODIGO = N.ITE_CODIGO WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D "
                                    "AND I.VEN_CONTROLE = :V ORDER BY I.VIT_NUMLANCTO"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemNFeManual it;
        it.VIT_NUMLANCTO = int(f("VIT_NUMLANCTO").asInteger());
        // Undoes the split made by gravarLinhas, so PRO_CODIGO again holds the stock item's code
        // in a type "S" invoice.
        it.PRO_CODIGO = int((saida ? f("ITE_CODIGO") : f("PRO_CODIGO")).asInteger());
        it.PRO_DESCRICAO = f("DESCRICAO").asString().trimmed();
        it.PRO_UNIDADE = f("UNIDADE").asString().trimmed();
        it.PRO_NCM = f("NCM").asString().trimmed();
        it.VIT_QTDE = f("VIT_QTDE").asCurrency();
        it.VIT_VLRUNIT = f("VIT_VLRUNIT").asCurrency();
        it.VIT_SUBTOTAL = f("VIT_SUBTOTAL").asCurrency();
        it.CFO_CODIGO = int(f("CFO_CODIGO").asInteger());
        ImpostoItemNFe &i = it.imposto;
        i.ICM_CST = f("ICM_CST").asString().trimmed();
        i.PIS_CST = f("PIS_CST").asString().trimmed();
        i.COF_CST = f("COF_CST").asString().trimmed();
        // Null becomes -1 for these three codes, because 0 is a code of its own and would be
        // stored as one at the next save.
        i.OCS_CODIGO = f("OCS_CODIGO").isNull() ? -1 : int(f("OCS_CODIGO").asInteger());
        i.CMI_CODIGO = f("CMI_CODIGO").isNull() ? -1 : int(f("CMI_CODIGO").asInteger());
        i.CMS_CODIGO = f("CMS_CODIGO").isNull() ? -1 : int(f("CMS_CODIGO").asInteger());
        i.CSO_CODIGO = int(f("CSO_CODIGO").asInteger());
        i.VIN_BCICMS = f("VIN_BCICMS").asCurrency();
        i.VIN_ALIQICMS = f("VIN_ALIQICMS").asCurrency();
        i.VIN_ALIQICMSREDBC = f("VIN_ALIQICMSREDBC").asCurrency();
        i.VIN_VLRICMS = f("VIN_VLRICMS").asCurrency();
        i.VIN_BCICMSSTRET = f("VIN_BCICMSSTRET").asCurrency();
        i.VIN_VLRICMSSTRET = f("VIN_VLRICMSSTRET").asCurrency();
        i.VIN_BCICMSST = f("VIN_BCICMSST").asCurrency();
        i.VIN_ALIQICMSST = f("VIN_ALIQICMSST").asCurrency();
        i.VIN_ALIQICMSREDBCST = f("VIN_ALIQICMSREDBCST").asCurrency();
        i.VIN_VLRICMSST = f("VIN_VLRICMSST").asCurrency();
        i.VIN_BCPIS = f("VIN_BCPIS").asCurrency();
        i.VIN_QTDEBCPIS = f("VIN_QTDEBCPIS").asCurrency();
        i.VIN_ALIQPISPERC = f("VIN_ALIQPISPERC").asCurrency();
        i.VIN_ALIQPISVALOR = f("VIN_ALIQPISVALOR").asCurrency();
        i.VIN_VLRPIS = f("VIN_VLRPIS").asCurrency();
        i.VIN_BCCOFINS = f("VIN_BCCOFINS").asCurrency();
        i.VIN_QTDEBCCOFINS = f("VIN_QTDEBCCOFINS").asCurrency();
        i.VIN_ALIQCOFINSPERC = f("VIN_ALIQCOFINSPERC").asCurrency();
        i.VIN_ALIQCOFINSVALOR = f("VIN_ALIQCOFINSVALOR").asCurrency();
        i.VIN_VLRCOFINS = f("VIN_VLRCOFINS").asCurrency();
        i.VIN_ALIQSIMPLES = f("VIN_ALIQSIMPLES").asCurrency();
        i.VIN_VLRICMSSIMPLES = f("VIN_VLRICMSSIMPLES").asCurrency();
        (void)i.ControleCSTICMS(i.ICM_CST);
        (void)i.ControleCSTPIS(i.PIS_CST);
        (void)i.ControleCSTCOFINS(i.COF_CST);
        // Added straight to the list and not through AdicionarItem: the totals were already taken
        // from the header, and adding the line to them would count it twice.
        nf.itens << it;
    }
    if (db.Consultar(QStringLiteral("SELECT VDR_TIPODOC, VDR_CHAVENFEREF, VDR_MODELOCF, VDR_NUMECF, VDR_COO, VDR_SEQUENCIA FROM VENDANFEDOCREF WHERE "
                                    "LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V ORDER BY VDR_SEQUENCIA"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    // The values follow the member order of DocReferenciado, with the sequence last though it is
    // the sort key. Sorting by sequence gives GravarReferencia the ascending list it depends on.
    for (ds->First(); !ds->Eof(); ds->Next())
        nf.referencias << DocReferenciado{int(ds->Field(0).asInteger()), ds->Field(1).asString().trimmed(),
                                          ds->Field(2).asString().trimmed(), int(ds->Field(3).asInteger()),
                                          ds->Field(4).asString().trimmed(), int(ds->Field(5).asInteger())};
    if (db.Consultar(QStringLiteral("SELECT INF_CODIGO FROM VENDAINFCOMPLEMENTAR WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                    "VEN_CONTROLE = :V ORDER BY INF_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        nf.infComplementares << int(ds->Field(0).asInteger());
    if (db.Consultar(QStringLiteral("SELECT FIN_CODIGO, VFI_VALOR, VFI_NUMFINA FROM VENDAFINAL WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                    "VEN_CONTROLE = :V ORDER BY VFI_NUMFINA"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        nf.pagamentos << PagamentoNFe{int(ds->Field(0).asInteger()), ds->Field(1).asCurrency(), int(ds->Field(2).asInteger())};
    return true;
}

// Lists the store's complementary texts as code and description. A text with no active flag counts
// as active. The list is cleared only once the query has worked, so a failure keeps the previous
// content.
bool ListarInfComplementares(TMDCore &md, QList<QPair<int, QString>> &lista)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT INF_CODIGO, INF_DESCRICAO FROM CADINFCOMPLEMENTAR WHERE LOJ_CODIGO = :L AND "
                                                "COALESCE(INF_ATIVO, 'S') = 'S' ORDER BY INF_CODIGO"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    lista.clear();
    for (ds->First(); !ds->Eof(); ds->Next())
        lista << qMakePair(int(ds->Field(0).asInteger()), ds->Field(1).asString().trimmed());
    return true;
}

// One ECF number may have more than one serial number registered, hence a list. True with an empty
// list means that the number is not registered, false that the query failed; in both cases the old
// content is gone.
bool SeriesECF(TMDCore &md, int numEcf, QStringList &series)
{
    series.clear();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT DISTINCT ECF_NUMSERIE FROM CADECF WHERE ECF_ECF = :E ORDER BY ECF_NUMSERIE"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"E", numEcf}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        series << ds->Field(0).asString().trimmed();
    return true;
}

// Finds the finished sale behind a fiscal coupon by its COO and serial number, and fills ref as a
// type 2 reference. The sequence in ref is left alone, so the caller sets it before
// GravarReferencia. False covers both a failed query and a coupon not found, and ref is unchanged
// then.
bool ValidarCOO(TMDCore &md, const QString &coo, const QString &numSerie, const QDate &dataCaixa, DocReferenciado &ref)
{
    DataSetPtr ds;
    // The date limit is strict: with a cash date of 30 June the limit is 1 May, so sales from 2
    // May on are found. Types 5 and 6 are left out, 6 being the one gravarLinhas gives to the
    // invoices stored here.
    if (MDDatabase(md).Consultar(
            QStringLiteral("SELECT FIRST 1 E.ECF_ECF, M.ECF_DESCRICAOMODELO, V.VEN_COO FROM VENDA V "
                           "JOIN CADECF E ON E.ECF_NUMSERIE = V.VEN_NUMSERIE "
                           "LEFT JOIN CADECFMODELO M ON M.ECF_CODIGO = E.ECF_CODIGO "
                           "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA > :D AND V.VEN_NUMSERIE = :S AND V.VEN_COO = :C "
                           "AND V.VEN_TIPOVENDA NOT IN (5, 6) AND V.VEN_SITUACAO = 'F'"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLojaPadrao}, {"D", dataCaixa.addDays(-60)}, {"S", numSerie}, {"C", coo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    ref.VDR_TIPODOC = 2;
    ref.VDR_MODELOCF = QStringLiteral("2D");
    ref.VDR_NUMECF = int(ds->Field(0).asInteger());
    ref.VDR_COO = ds->Field(2).asString().trimmed();
    return true;
}

// Gives a text to show and refuses nothing by itself; an empty result means the NCM is filled.
QString AvisoSemNCM(const ItemNFeManual &item)
{
    return item.PRO_NCM.trimmed().isEmpty() ? QStringLiteral("Favor preencher no cadastro de produto o campo NCM") : QString();
}

// Passes the code on as text, so the length rule of the other overload applies too: 1234567 has
// seven digits and is searched as a bar code unless the type is "S".
bool CarregarProdutoNFe(TMDCore &md, int codigo, const QString &tipo, ItemNFeManual &item, QString &aviso)
{
    return CarregarProdutoNFe(md, QString::number(codigo), tipo, item, aviso);
}

// Fills a line from the registration: product data, price, subtotal and proposed taxes. Type "S"
// looks in the stock items, the others in the products. The item is not touched before the record
// is found and active. CFO_CODIGO is not set here: the product's own code goes to PRO_CFOP and the
// caller decides on the line's.
bool CarregarProdutoNFe(TMDCore &md, const QString &textoCodigo, const QString &tipo, ItemNFeManual &item, QString &aviso)
{
    TMDDatabase &db = MDDatabase(md);
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    DataSetPtr ds;
    const bool saida = tipo == QLatin1String("S");
    const QString texto = textoCodigo.trimmed();
    bool numero = false;
    // Read as 64 bits because a 13-digit bar code such as 7891234567895 does not fit an int. The
    // number serves to refuse text, zero and negatives; a bar code is searched by its text, which
    // keeps leading zeros.
    const qint64 codigoLido = texto.toLongLong(&numero);
    if (!numero || codigoLido <= 0) {
        aviso = QStringLiteral("Código inválido.");
        return false;
    }
    // A product code of seven characters or more is its bar code.
    const bool codigoBarras = !saida && texto.size() >= 7;
    // Both queries give their columns the same names, so the reading below serves either; a column
    // added to one is needed in the other. Stock items have no such tax codes of their own here
    // and get constants. A product's price is that of its lowest PNI_NIVEL.
    QString sql = saida
        ? QStringLiteral("SELECT E.ITE_CODIGO AS CODIGO, E.ITE_DESCRICAO AS DESCRICAO, E.ITE_UNIDADE AS UNIDADE, COALESCE(E.ITE_ATIVO, 'S') AS ATIVO, "
                         "COALESCE(R.ITE_VALOR, 0) AS PRECO, E.ITE_CODBARRA AS CODBARRA, R.ITE_NCM AS NCM, "
                         "CAST(NULL AS VARCHAR(5)) AS CFOP, COALESCE(R.ITE_CST, '00') AS PRO_CST, CAST(0 AS NUMERIC(15,4)) AS ALIQ, "
                         "CAST(0 AS NUMERIC(15,4)) AS REDBC, CAST(0 AS NUMERIC(15,4)) AS REDBCST, 0 AS OCS_CODIGO, 3 AS CMI_CODIGO, "
                         "4 AS CMS_CODIGO, 0 AS CSO_CODIGO, CAST('01' AS VARCHAR(3)) AS PIS_CST, CAST('01' AS VARCHAR(3)) AS COF_CST "
                         "FROM CADITEMESTOQUE E LEFT JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = E.LOJ_CODIGO AND R.ITE_CODIGO = E.ITE_CODIGO "
                         "WHERE E.LOJ_CODIGO = :L AND E.ITE_CODIGO = :C")
        : QStringLiteral("SELECT P.PRO_CODIGO AS CODIGO, P.PRO_DESCRICAO AS DESCRICAO, P.PRO_UNIDADE AS UNIDADE, P.PRO_ATIVO AS ATIVO, "
                         "(SELECT FIRST 1 N.PNI_VALOR FROM CADPRODUTONIVEL N "
                         "WHERE N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO ORDER BY N.PNI_NIVEL) AS PRECO, "
                         "COALESCE(R.PRO_CODBARRA, P.PRO_CODBARRA) AS CODBARRA, R.PRO_NCM AS NCM, R.PRO_CFOP AS CFOP, R.PRO_CST, "
                         "R.PRO_ALIQUOTA AS ALIQ, P.PRO_REDBC AS REDBC, P.PRO_REDBCST AS REDBCST, P.OCS_CODIGO, P.CMI_CODIGO, P.CMS_CODIGO, "
                         "P.CSO_CODIGO, P.PIS_CST, P.COF_CST FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO "
                         "AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L");
    SqlParams p{{"L", loja}};
    if (!saida) {
        sql += codigoBarras ? QStringLiteral(" AND R.PRO_CODBARRA = :C") : QStringLiteral(" AND P.PRO_CODIGO = :C");
        // The value follows the condition chosen above: text for a bar code, a number for a code.
        // A number reaches this point with at most six characters, so it fits an int.
        p.push_back({"C", codigoBarras ? SqlValue(texto) : SqlValue(int(codigoLido))});
        if (tipo == QLatin1String("E")) // an entry takes only the products kept in stock
            sql += QStringLiteral(" AND P.PRO_ESTOQUE = 'S'");
    } else {
        p.push_back({"C", int(codigoLido)});
    }
    if (db.Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk || ds->IsEmpty()) {
        aviso = saida ? QStringLiteral("Item de estoque não cadastrado.") : QStringLiteral("Produto não cadastrado.");
        return false;
    }
    // Told apart from "not registered" so the operator knows the record exists. A stock item
    // without the flag counts as active through the COALESCE in its query.
    if (ds->FieldByName(QStringLiteral("ATIVO")).asString().trimmed().toUpper() != QLatin1String("S")) {
        aviso = saida ? QStringLiteral("O Item de estoque não está ativo.") : QStringLiteral("O Produto não está ativo.");
        return false;
    }
    // Taken from the row and not from what was typed, since a bar code search has to end with the
    // product's own code.
    const int codigo = int(ds->FieldByName(QStringLiteral("CODIGO")).asInteger());
    auto f = [&](const char *c) { return ds->FieldByName(QLatin1String(c)); };
    auto cod = [&](const char *c) { return f(c).isNull() ? -1 : int(f(c).asInteger()); };
    item.PRO_CODIGO = codigo;
    item.PRO_DESCRICAO = f("DESCRICAO").asString().trimmed();
    item.PRO_UNIDADE = f("UNIDADE").asString().trimmed();
    item.PRO_CODBARRA = f("CODBARRA").asString().trimmed();
    item.PRO_NCM = f("NCM").asString().trimmed();
    // The column is a text, so a missing CFOP or one that is no number becomes 0.
    item.PRO_CFOP = f("CFOP").isNull() ? 0 : f("CFOP").asString().trimmed().toInt();
    item.VIT_VLRUNIT = f("PRECO").asCurrency();
    // A quantity already typed is kept when the product is changed; only an empty one becomes 1.
    // It has to be settled before CalcularTotal, or the subtotal would be zero.
    if (item.VIT_QTDE.isZero())
        item.VIT_QTDE = Currency(1);
    item.CalcularTotal();
    ImpostoItemNFe::Registro r;
    r.PRO_CST = f("PRO_CST").asString();
    r.PRO_ALIQUOTA = f("ALIQ").asCurrency();
    r.PRO_REDBC = f("REDBC").asCurrency();
    r.PRO_REDBCST = f("REDBCST").asCurrency();
    r.OCS_CODIGO = cod("OCS_CODIGO");
    r.CMI_CODIGO = cod("CMI_CODIGO");
    r.CMS_CODIGO = cod("CMS_CODIGO");
    r.CSO_CODIGO = cod("CSO_CODIGO");
    r.PIS_CST = f("PIS_CST").asString();
    r.COF_CST = f("COF_CST").asString();
    // This query replaces the result in ds, which f and cod read by reference, so everything from
    // the product has to be in item and r by now. If it fails the product is still accepted, and r
    // keeps its default rates and regime.
    if (db.Consultar(QStringLiteral("SELECT LOJ_ALIQPIS, LOJ_ALIQCOFINS, LOJ_ALIQSIMPLES, LOJ_CRT FROM CADLOJA WHERE LOJ_CODIGO = :L"), ds,
                     TMDDatabase::ibtAuxiliar, {{"L", loja}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        r.LOJ_ALIQPIS = ds->Field(0).asCurrency();
        r.LOJ_ALIQCOFINS = ds->Field(1).asCurrency();
        r.LOJ_ALIQSIMPLES = ds->Field(2).asCurrency();
        r.LOJ_CRT = ds->Field(3).isNull() ? 3 : int(ds->Field(3).asInteger());
    }
    // Starts from an empty tax record, so nothing of a product chosen before on the same line
    // remains.
    item.imposto = ImpostoItemNFe();
    item.imposto.Propor(r);
    (void)item.imposto.ControleCSTPIS(item.imposto.PIS_CST);
    (void)item.imposto.ControleCSTCOFINS(item.imposto.COF_CST);
    // Comes last because it works from the subtotal of CalcularTotal and on the tax codes already
    // proposed.
    item.imposto.ProporBases(item.VIT_SUBTOTAL);
    return true;
}

// Searches the store's model 55 invoices of one type in a period. linhas is replaced only when the
// query worked. An empty result is also false, with the same warning as a failed query, but then
// linhas has been cleared.
bool PesquisarNFe(TMDCore &md, const FiltroNFe &f, QList<LinhaNFe> &linhas, QString &aviso)
{
    if (!f.inicio.isValid()) {
        aviso = QStringLiteral("Data Inicial invalida.");
        return false;
    }
    if (!f.fim.isValid()) {
        aviso = QStringLiteral("Data Final invalida.");
        return false;
    }
    // A period of one day is accepted, since only an end before the start is refused.
    if (f.fim < f.inicio) {
        aviso = QStringLiteral("Data final deve ser maior ou igual a data inicial.");
        return false;
    }
    // CADCLIENTE is an inner join, so an invoice whose customer code is not registered in the
    // store does not appear. The conditions that follow are appended to this WHERE, so the ORDER
    // BY has to be added after them.
    QString sql = QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, C.CLI_NOME, V.VEN_VLRTOTAL, V.VEN_SITUACAO, N.VNE_CHAVENFE, N.VNE_CONTROLE, "
                                 "N.VNE_NUMERO, N.VNE_PROTOCOLO FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = "
                                 "V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE JOIN CADCLIENTE C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                 "C.CLI_CODIGO = N.CLI_CODIGO WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND N.VNE_TIPONF = :T "
                                 "AND N.VNE_MODELODOC = 55");
    SqlParams p{{"L", MDIdentity(md).iLOJ_CODIGO}, {"I", f.inicio}, {"F", f.fim}, {"T", f.tipo}};
    if (f.venda > 0) {
        sql += QStringLiteral(" AND V.VEN_CONTROLE = :V");
        p.push_back({"V", f.venda});
    }
    // Turns the label chosen on the screen into the stored letter, so the texts must match
    // exactly. Another label, or none, gives an empty text and leaves the situation out of the
    // search.
    const QString situacao = f.status == QLatin1String("Transmissão Pendente") ? QStringLiteral("A")
                             : f.status == QLatin1String("Cancelada")          ? QStringLiteral("C")
                             : f.status == QLatin1String("Transmitida")        ? QStringLiteral("F")
                                                                               : QString();
    if (!situacao.isEmpty()) {
        // A null situation is compared as 'N', which is none of the three letters, so such a sale
        // shows up only in a search without a status.
        sql += QStringLiteral(" AND COALESCE(V.VEN_SITUACAO, 'N') = :S");
        p.push_back({"S", situacao});
    }
    if (f.cliente > 0) {
        sql += QStringLiteral(" AND N.CLI_CODIGO = :C");
        p.push_back({"C", f.cliente});
    }
    sql += QStringLiteral(" ORDER BY V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk) {
        aviso = QStringLiteral("Pesquisa não encontrada.");
        return false;
    }
    linhas.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LinhaNFe l;
        l.CAI_DATA = ds->Field(0).asDate();
        l.VEN_CONTROLE = int(ds->Field(1).asInteger());
        l.CLI_NOME = ds->Field(2).asString().trimmed();
        l.VEN_VLRTOTAL = ds->Field(3).asCurrency();
        l.VEN_SITUACAO = ds->Field(4).asString().trimmed().toUpper();
        l.VNE_CHAVENFE = ds->Field(5).asString().trimmed();
        l.VNE_CONTROLE = int(ds->Field(6).asInteger());
        l.VNE_NUMERO = int(ds->Field(7).asInteger());
        l.VNE_PROTOCOLO = ds->Field(8).asString().trimmed();
        linhas << l;
    }
    if (linhas.isEmpty()) {
        aviso = QStringLiteral("Pesquisa não encontrada.");
        return false;
    }
    return true;
}

// Stores the corrected CFOP and nature of operation of an NFC-e and nothing else of it. All checks
// come before the transaction, so a refusal has written nothing. linhasCorrigidas holds the launch
// numbers of the lines that keep their own CFOP. Whether the document may still be corrected is
// not asked here; DadosNFCe::corrigivel answers that.
bool GravarCorrecaoNFCe(TMDCore &md, const NFeManual &nf, QString &aviso, const QSet<int> &linhasCorrigidas)
{
    TMDDatabase &db = MDDatabase(md);
    DataSetPtr ds;
    // the header's CFOP goes through the same shared check as its lines (an exit, registered)
    if (!CFOPValido(md, nf.CFO_CODIGO, QStringLiteral("S"), {}, false, aviso))
        return false;
    // A code of 0 or less is refused without a query. A failed query gives the same warning as a
    // code that is not registered.
    if (nf.NOP_CODIGO <= 0
        || db.Consultar(QStringLiteral("SELECT 1 FROM CADNATUREZAOP WHERE LOJ_CODIGO = :L AND NOP_CODIGO = :N"), ds, TMDDatabase::ibtAuxiliar,
                        {{"L", nf.LOJ_CODIGO}, {"N", nf.NOP_CODIGO}})
               != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        aviso = QStringLiteral("Código da Natureza da Operação não cadastrado.");
        return false;
    }
    // Only the corrected lines are checked by themselves, because the others will receive the
    // header's CFOP, which has just passed. The state is not compared for either.
    for (const ItemNFeManual &it : nf.itens)
        if (linhasCorrigidas.contains(it.VIT_NUMLANCTO) && !CFOPValido(md, it.CFO_CODIGO, QStringLiteral("S"), {}, false, aviso))
            return false;
    TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
    bool ok = exec(db, QStringLiteral("UPDATE VENDANFE SET CFO_CODIGO = :CFOP, NOP_CODIGO = :NOP WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                      "VEN_CONTROLE = :V"),
                   {{"CFOP", nf.CFO_CODIGO}, {"NOP", nf.NOP_CODIGO}, {"L", nf.LOJ_CODIGO}, {"D", nf.CAI_DATA}, {"V", nf.VEN_CONTROLE}});
    // The document takes each line's CFOP: a line corrected on the item screen keeps its own, the
    // others follow the header's.
    for (const ItemNFeManual &it : nf.itens)
        ok = ok
             && exec(db, QStringLiteral("UPDATE VENDAITEMNFE SET CFO_CODIGO = :CFOP WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                        "VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N"),
                     {{"CFOP", linhasCorrigidas.contains(it.VIT_NUMLANCTO) ? it.CFO_CODIGO : nf.CFO_CODIGO},
                      {"L", nf.LOJ_CODIGO},
                      {"D", nf.CAI_DATA},
                      {"V", nf.VEN_CONTROLE},
                      {"N", it.VIT_NUMLANCTO}});
    // After the first failure ok stays false and the remaining updates are skipped; returning
    // without confirmar lets the scope undo the ones already made.
    if (!ok) {
        aviso = QStringLiteral("Falha ao gravar nota fiscal, os dados serão perdidos.");
        return false;
    }
    tr.confirmar();
    return true;
}

} // namespace Nfce
