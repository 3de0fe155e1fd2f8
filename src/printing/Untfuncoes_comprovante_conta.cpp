/*
 * Prints three documents: the report of open cards, the customer-account receipt and the donation
 * receipt. For each, a Linhas function builds the text from plain structures without touching
 * database or printer, and a second function gathers the data, picks the printer and sends the
 * lines. Text printers receive them through an ArquivoImpressao; the fiscal printer receives them
 * through the hooks of ImpressoraFiscalServicos. Lines for the fiscal printer may be joined
 * without separators, which is why their padding matters.
 */
#include "printing/Untfuncoes_comprovante_conta.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

using namespace CupomLayout;

// The services of the fiscal printer are hooks that can be unset, so the functions below test the
// ones they need before calling them.
MENDRO_REGISTRO_GANCHOS(ImpressoraFiscalServicos)

namespace Untfuncoes {

namespace {

// The sign becomes a word and the amount is printed without it: -12.50 gives Debito with 12.50.
// Zero counts as Credito.
QString fsaldo(Currency saldo)
{
    return (saldo.isNegative() ? QStringLiteral("Debito") : QStringLiteral("Credito")) + QLatin1Char(' ')
           + valor(saldo.abs(), "0.00");
}

// Feed and cutter of a report written on a text printer (thermal: feed lines ending in ".").
void finalRelatorio(ArquivoImpressao &F, int &Linha, const tImpressora &imp)
{
    // Unlike EncerramentoCupom, this prints no header and leaves the job open, so the caller still
    // has to close it.
    if (termica(imp)) {
        for (int i = 1; i <= imp.AjusteBobina; ++i)
            nova(F, Linha, i < imp.AjusteBobina ? QStringLiteral(" ") : QStringLiteral("."));
    } else {
        // Moves forward in one jump by writing a blank further down: from row 30 with an
        // adjustment of 6 it goes to row 36.
        Say(Linha + imp.AjusteBobina, 0, Linha, F, QStringLiteral(" "));
    }
    if (!Empty(imp.CMDGuilhotina)) {
        nova(F, Linha, imp.CMDGuilhotina);
        nova(F, Linha, QStringLiteral("."));
    }
}

} // namespace

QString EnderecoInstitutoArredondar() { return QStringLiteral("www.arredondar.org.br"); }

// The width c is expected to be 40 or 48; any value other than 40 gets the column positions meant
// for 48. Homologacao leaves out the automatic-print note, the value of each card and the grand
// total, but still lists cards and items.
QStringList LinhasCartoesAbertos(int c, const QDateTime &Referencia, bool Homologacao, const std::vector<CartaoAberto> &Cartoes,
                                 const QString &MascaraQtde)
{
    QStringList l;
    // The caption takes 22 columns, so the date gets the rest of the line: 18 at width 40, enough
    // for its 16 characters.
    l << centro(QStringLiteral("* * *  CARTOES ABERTOS * * *"), c) << tracos(c)
      << QStringLiteral("Data/Hora Referencia: ") + dir(Referencia.toString(QStringLiteral("dd/MM/yyyy HH:mm")), c - 22);
    if (!Homologacao)
        l << centro(QStringLiteral("*Impresso automaticamente"), c);
    l << tracos(c);
    Currency soma;
    for (const CartaoAberto &k : Cartoes) {
        l << k.Rotulo + esq(k.CAR_CODIGO, 15) + QStringLiteral(" CTRL: ") + k.VCA_CONTROLE;
        l << QStringLiteral("Data/Hora Abert: ") + k.Abertura.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!Homologacao)
            l << QStringLiteral("Valor: ") + valor(k.VEN_VLRBRUTO, "0.00");
        l << tracos(c);
        l << (c == 40 ? QStringLiteral("Prod. Qtde       Vlr. Unit.     Subtotal")
                      : QStringLiteral("Produto       Qtde       Vlr. Unit.     Subtotal"));
        for (const ItemCartaoAberto &it : k.Itens) {
            // The barcode identifies the item when there is one; otherwise the product code is
            // used in a narrower field of 6.
            const QString codigo = !it.PRO_CODBARRA.trimmed().isEmpty() ? dir(it.PRO_CODBARRA, 14)
                                                                         : dir(QString::number(it.PRO_CODIGO), 6);
            QString descricao = it.PRO_DESCRICAO.trimmed();
            if (!it.PNI_DESCRICAO.trimmed().isEmpty())
                descricao += QLatin1Char('/') + it.PNI_DESCRICAO.trimmed();
            // Cut at the paper width so that a long description does not wrap. With a barcode at
            // width 40, 14 + 1 + 1 columns are taken and 24 remain for the description.
            l << (codigo + QLatin1Char(' ') + brancos(c == 40 ? 1 : 3) + descricao).left(c);
            // The stored subtotal wins when it is above zero. Otherwise it is worked out from unit
            // price and quantity: 2.50 times 3 gives 7.50.
            const Currency sub = it.VIT_SUBTOTAL > Currency() ? it.VIT_SUBTOTAL : Untfuncoes::ArredondarProduto({it.VIT_VLRUNIT, it.VIT_QTDE}, 2);
            // The parts add up to the width: 3 + 7 + 1 + 3 + 3 + 10 + 3 + 10 = 40, and with 11
            // leading blanks 48. Changing one field means changing the heading above as well.
            l << brancos(c == 40 ? 3 : 11) + dir(it.VIT_QTDE.format(MascaraQtde), 7) + QLatin1Char(' ') + esq(it.PRO_UNIDADE, 3)
                     + QStringLiteral(" x ") + dir(valor(it.VIT_VLRUNIT, "###,##0.00"), 10) + QStringLiteral(" = ")
                     + dir(valor(sub, "###,##0.00"), 10);
            // A cancelled item stays in the list with this note under it. The grand total is not
            // affected, because it adds the card values and not the items.
            if (it.Cancelado)
                l << QStringLiteral("Item anterior cancelado");
        }
        l << tracos(c);
        // Rounded before adding, so the total agrees with the figures printed per card: 10.004
        // twice gives 20.00, while rounding at the end would give 20.01.
        soma += Arredondar(k.VEN_VLRBRUTO, 2);
    }
    if (!Homologacao) {
        if (Cartoes.empty())
            l << QStringLiteral("- Não há cartão aberto.");
        else
            l << dir(QStringLiteral("Total Geral: ") + valor(soma, "0.00"), c);
        l << tracos(c);
    }
    return l;
}

// Lines are laid out to the full width d because BlocosRelGerencial joins several of them with no
// separator. A line left short would let the next one begin on the same row.
QStringList LinhasContaCliente(int d, const QDateTime &Momento, const ContaClienteCupom &c, bool Fiscal)
{
    QStringList l;
    l << centro(tracos(d - 1), d) << centro(QStringLiteral("CONTA ASSINADA"), d) << centro(tracos(d - 1), d) << brancos(d)
      << esq(QStringLiteral("Operador.: ") + QString::number(c.FUN_CODIGO) + QStringLiteral(" - ") + c.FUN_NOME, d)
      << esq(QStringLiteral("Data/Hora: ") + Momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), d)
      << esq(QStringLiteral("Cliente..: ") + QString::number(c.CLI_CODIGO) + QStringLiteral(" - ") + c.CLI_NOME, d)
      << esq(QStringLiteral("Saldo....: ") + fsaldo(c.SALDO), d) << brancos(d)
      << esq(QStringLiteral("Valor Debitado.: ") + valor(c.VEN_VLRTRANSFCTACL, "0.00"), d);
    // Room for the signature above the line of underscores, which is half the width: 24 characters
    // at 48 columns.
    for (int i = 0; i < 4; ++i)
        l << brancos(d);
    l << esq(QString(d / 2, QLatin1Char('_')), d) << esq(c.CLI_NOME, d);
    // Paper feed after the customer's name, shorter on the fiscal printer.
    for (int i = 0; i < (Fiscal ? 4 : 9); ++i)
        l << brancos(d);
    return l;
}

// Only the heading is set for 48 columns and the other lines keep their natural length. They must
// therefore be sent one at a time and not through BlocosRelGerencial.
QStringList LinhasDoacao(const DoacaoCupom &d)
{
    return {QStringLiteral(" "),
            centro(QStringLiteral("COMPROVANTE DE DOAÇÃO"), 48),
            QStringLiteral(" "),
            QStringLiteral("Data......: ") + data(d.CAI_DATA),
            QStringLiteral("Cliente...: ") + d.DOC_DOCUMENTO,
            QStringLiteral("Valor.....: ") + d.Simbolo + QLatin1Char(' ') + valor(d.VEN_VLRDOACAO, "###,##0.00"),
            QStringLiteral(" "),
            QStringLiteral("Doacao ao Instituto Arredondar"),
            QStringLiteral("CNPJ ") + d.CNPJEntidade,
            EnderecoInstitutoArredondar(),
            QStringLiteral(" ")};
}

// Groups up to five consecutive non-blank lines into one text, so the fiscal printer is called
// less often. Seven lines, a blank and one more line give blocks of 5, 2, the blank and 1. The 20
// lines of a fiscal customer-account receipt with a customer name become 14 blocks.
QStringList BlocosRelGerencial(const QStringList &Linhas)
{
    QStringList blocos;
    QString bloco;
    int n = 0;
    for (const QString &l : Linhas) {
        if (l.trimmed().isEmpty()) {
            // A blank line ends the block it follows and goes as a block of its own.
            if (n > 0)
                blocos << bloco;
            blocos << l;
            bloco.clear();
            n = 0;
            continue;
        }
        bloco += l;
        // A full block goes out at once and the count restarts, so a blank line right after it
        // does not add an empty block.
        if (++n == 5) {
            blocos << bloco;
            bloco.clear();
            n = 0;
        }
    }
    // Lines left over when the text ends without a blank line or a full block.
    if (n > 0)
        blocos << bloco;
    return blocos;
}

// Prints when the setting is S, in either case, and the mode is A. The result is dropped, so a
// failed report does not stop the caller.
void VerificarImprimirCartoesAbertos(QChar Modo, bool, bool)
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_CARIMPRELCARTOESABERTOSAUTO")).toUpper() == QLatin1String("S")
        && Modo == QLatin1Char('A'))
        (void)CartoesAbertos(MDIdentity->iECF, false, false, true, Modo, QString());
}

// Collects the cards first and chooses the printer afterwards. Returns true once the report has
// been sent and closed; a failed card query, no selected printer, an empty port or a job that does
// not open gives false.
bool CartoesAbertos(int, bool, bool, bool, QChar, const QString &)
{
    const QString espera = QStringLiteral("Aguarde, emitindo Rel. Cartões Abertos...");
    Mensagem(kAtencao, espera, false, false);
    // The destructor takes the waiting notice down on every way out, including the early returns
    // and exceptions. It needs the same text the notice was shown with.
    struct Fechar { QString t; ~Fechar() { Mensagem(QStringLiteral("ATENÇÃO"), t, false, false, false); } } fechar{espera};

    TMDCore &m = ModuloAtual();
    std::vector<CartaoAberto> cartoes;
    DataSetPtr ds;
    // Open means a sale whose situation is neither F nor C. A card without its own opening date
    // takes the cash date of the sale, and the rows come ordered by card code.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VC.CAR_CODIGO, VC.VCA_CONTROLE, VC.VCA_HRABERTURA, VC.VCA_HRFECHATO, V.CAI_DATA, "
                                   "COALESCE(VC.VCA_DTABERTURA, V.CAI_DATA) AS VCA_DTABERTURA, V.VEN_CONTROLE, V.VEN_VLRBRUTO "
                                   "FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND "
                                   "V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                   "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO NOT IN ('F', 'C') ORDER BY 1"),
                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    // The same label serves all cards, so it is looked up once before the loop.
    const QString rotulo = TiraAcento(ObterNomeTipoVendaSite(-1, 4, 0));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        CartaoAberto k;
        k.Rotulo = rotulo;
        k.CAR_CODIGO = ds->FieldByName(QStringLiteral("CAR_CODIGO")).asString();
        k.VCA_CONTROLE = ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asString();
        k.Abertura = QDateTime(ds->FieldByName(QStringLiteral("VCA_DTABERTURA")).asDate(),
                               ds->FieldByName(QStringLiteral("VCA_HRABERTURA")).asTime());
        k.VEN_VLRBRUTO = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
        DataSetPtr it;
        // A sale is identified by store, cash date and control number together, so all three are
        // needed to find its items. The LEFT JOIN keeps items without a level description. If this
        // query fails, the card is still listed, without items.
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT VI.VIT_NUMLANCTO, VI.PRO_CODIGO, P.PRO_CODBARRA, VI.VIT_VLRUNIT, VI.VIT_QTDE, "
                                       "VI.VIT_SUBTOTAL, P.PRO_DESCRICAO, PN.PNI_DESCRICAO, P.PRO_UNIDADE, VI.VIT_CANCELADO "
                                       "FROM VENDAITEM VI INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND "
                                       "P.PRO_CODIGO = VI.PRO_CODIGO LEFT JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = "
                                       "VI.LOJ_CODIGO AND PN.PRO_CODIGO = VI.PRO_CODIGO AND PN.PNI_NIVEL = VI.PNI_NIVEL "
                                       "WHERE VI.LOJ_CODIGO = :LOJ AND VI.CAI_DATA = :DATA AND VI.VEN_CONTROLE = :CTRL "
                                       "ORDER BY VI.CAI_DATA, VI.VEN_CONTROLE, VI.VIT_NUMLANCTO"),
                        it, TMDDatabase::ibtAuxiliar,
                        {{"LOJ", MDIdentity(m).iLojaPadrao},
                         {"DATA", ds->FieldByName(QStringLiteral("CAI_DATA")).asDate()},
                         {"CTRL", ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()}})
            == TMDDatabase::rsOk)
            for (it->First(); !it->Eof(); it->Next()) {
                ItemCartaoAberto i;
                i.PRO_CODIGO = int(it->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
                i.PRO_CODBARRA = it->FieldByName(QStringLiteral("PRO_CODBARRA")).asString();
                i.PRO_DESCRICAO = it->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
                i.PNI_DESCRICAO = it->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
                i.PRO_UNIDADE = it->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
                i.VIT_QTDE = it->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
                i.VIT_VLRUNIT = it->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
                i.VIT_SUBTOTAL = it->FieldByName(QStringLiteral("VIT_SUBTOTAL")).asCurrency();
                i.Cancelado = it->FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S");
                k.Itens.push_back(i);
            }
        cartoes.push_back(std::move(k));
    }

    tImpressora imp;
    DadosImpressora(RelatorioImpressao::CartoesAbertos, imp);
    if (!imp.ImpressoraSelecionada)
        return false;
    // The same rule as LarguraCupom: column type 1 means 40, the others 48.
    const int c = imp.TipoColuna == 1 ? 40 : 48;
    const QStringList linhas = LinhasCartoesAbertos(c, QDateTime::currentDateTime(), MDConfigFiscal(m).gb_SISTHMLG, cartoes, MascaraQTDE(int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_QTDECASASDEC")))));
    if (imp.Porta.isEmpty()) {
        MensagemSistema(QStringLiteral("AVISO"), QStringLiteral("A porta de impressão não está definida."));
        return false;
    }
    // If writing throws, leaving the function destroys F, and its destructor abandons the
    // unfinished job.
    ArquivoImpressao F;
    if (!AbrirImpressaoPerfil(F, imp, true))
        return false;
    int linha = 0;
    for (const QString &l : linhas)
        nova(F, linha, l);
    // Feed and cut belong to the job, so they have to come before the close.
    finalRelatorio(F, linha, imp);
    FecharImpressao(F);
    // Logged after the close, so a job that failed on the way leaves no entry here.
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 151, 4, imp.Porta);
    return true;
}

// Prints through the text printer or the fiscal printer, depending on Fiscal. The width is settled
// first because the lines are built for it. The function returns nothing, so a caller cannot tell
// whether a receipt came out.
void ComprovanteContaCliente(int VEN_CONTROLE, const QDate &CAI_DATA, bool Fiscal)
{
    TMDCore &m = ModuloAtual();
    // The question is asked only when the setting is S; otherwise printing goes ahead directly.
    // Keyboard and mouse are released first so that the operator can answer.
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CTACLIENTEIMPCOMPPOSVDCONF")).toUpper() == QLatin1String("S")) {
        MDInput(m).DesbloquearTecladoMouse();
        if (!Confirmar(QStringLiteral("Confirma impressão de comprovante de transferência para conta-cliente?")))
            return;
    }
    ImpressoraFiscalServicos &fs = ImpressoraFiscalServicos::instancia();
    tImpressora imp;
    int d = 0;
    if (Fiscal) {
        // All four hooks are tested before anything is sent, so a missing one cannot interrupt a
        // report that is already open.
        if (!fs.quantidadeColunas || !fs.abrirRelGerencial || !fs.imprTextoRelGerencial || !fs.fecharRelGerencial) {
            Mensagem(kAtencao, QStringLiteral("A impressora fiscal não está disponível neste terminal. O comprovante de "
                                              "conta-cliente não foi impresso."));
            return;
        }
        d = fs.quantidadeColunas();
    } else {
        DadosImpressora(RelatorioImpressao::ComprovanteContaCliente, imp);
        if (!imp.ImpressoraSelecionada)
            return;
        // Column type 3 gives 80 columns here, a width the card report does not use.
        d = imp.TipoColuna == 1 ? 40 : imp.TipoColuna == 3 ? 80 : 48;
    }

    DataSetPtr ds;
    // The balance is the account's payments that were not cancelled minus its finished sales: 100
    // paid and 130 bought gives -30, printed as Debito. The sale itself must be finished to be
    // found, so it is already part of the sum. COALESCE turns the null sum of an account without
    // payments into 0. The account must also be in situation A.
    if (MDDatabase(m).Consultar(QStringLiteral(
                        "SELECT V.CAI_DATA, C.CLI_CODIGO, C.CLI_NOME, F.FUN_CODIGO, F.FUN_NOME, V.VEN_VLRTRANSFCTACL, "
                        "COALESCE((SELECT SUM(P.VCP_VALOR) FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = VC.LOJ_CODIGO AND "
                        "P.VCL_CONTROLE = VC.VCL_CONTROLE AND COALESCE(P.VCP_CANCELADO, 'N') <> 'S'), 0) "
                        "- COALESCE((SELECT SUM(S.VEN_VLRTOTAL) FROM VENDA S WHERE S.LOJ_CODIGO = VC.LOJ_CODIGO AND "
                        "S.VCL_CONTROLE = VC.VCL_CONTROLE AND S.VEN_SITUACAO = 'F'), 0) AS SALDO "
                        "FROM VENDA V INNER JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.VCL_CONTROLE = "
                        "V.VCL_CONTROLE AND VC.VCL_SITUACAO = 'A' INNER JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND "
                        "C.CLI_CODIGO = VC.CLI_CODIGO INNER JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.CAI_DATA = "
                        "V.CAI_DATA AND CX.CAI_ABERTURA = V.CAI_ABERTURA AND CX.PDV_CODIGO = V.PDV_CODIGO "
                        "INNER JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = CX.LOJ_CODIGO AND F.FUN_CODIGO = CX.CAI_OPERADOR "
                        "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :CTRL AND V.VEN_SITUACAO = 'F'"),
                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"CTRL", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    // There is at least one row at this point: a failed or empty query has already returned,
    // without a message.
    ds->First();
    ContaClienteCupom c;
    c.FUN_CODIGO = int(ds->FieldByName(QStringLiteral("FUN_CODIGO")).asInteger());
    c.FUN_NOME = ds->FieldByName(QStringLiteral("FUN_NOME")).asString();
    c.CLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    c.CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    c.VEN_VLRTRANSFCTACL = ds->FieldByName(QStringLiteral("VEN_VLRTRANSFCTACL")).asCurrency();
    c.SALDO = ds->FieldByName(QStringLiteral("SALDO")).asCurrency();
    const QStringList linhas = LinhasContaCliente(d, QDateTime::currentDateTime(), c, Fiscal);

    // The text printer gets a single attempt; the offer to try again exists only for the fiscal
    // printer.
    if (!Fiscal) {
        ArquivoImpressao F;
        if (imp.Porta.isEmpty() || !AbrirImpressaoPerfil(F, imp, true))
            return;
        int linha = 0;
        for (const QString &l : linhas)
            nova(F, linha, l);
        nova(F, linha, imp.CMDGuilhotina);
        FecharImpressao(F);
        return;
    }

    // Built once, so each attempt sends the same text, with the time of the first one.
    const QStringList blocos = BlocosRelGerencial(linhas);
    // Each pass is a full attempt: close any leftover report, open a new one, send the blocks and
    // close. It ends when all blocks were accepted or the operator declines to repeat.
    for (;;) {
        (void)fs.fecharRelGerencial(false); // one left open by an earlier failure
        // Declining here returns directly, as there is no report of this pass to close.
        if (!fs.abrirRelGerencial()) {
            MDInput(m).DesbloquearTecladoMouse();
            if (!Confirmar(QStringLiteral("Tentar Novamente?")))
                return;
            continue;
        }
        bool repetir = false;
        for (const QString &b : blocos)
            if (!fs.imprTextoRelGerencial(b)) {
                MDInput(m).DesbloquearTecladoMouse();
                // The answer is kept rather than acted on, because the report has to be closed
                // before leaving or starting over. A repeat begins again at the first block, so
                // the part already printed appears twice on paper.
                repetir = Confirmar(QStringLiteral("Tentar Novamente?"));
                break;
            }
        (void)fs.fecharRelGerencial(false);
        if (!repetir)
            return;
    }
}

// Takes one of three routes: a text printer when not fiscal, the fiscal printer's donation receipt
// for cash, and a fiscal management report for other payments. Returns whether the receipt was
// printed.
bool ImprimirComprovanteProjetoArredondar(bool pb_Fiscal, bool pb_Dinheiro)
{
    TMDCore &m = ModuloAtual();
    // The values come from the row the sale dataset currently stands on, so it must still be on
    // the sale being paid.
    const ClientDataSet &v = MDVenda(m).cdsVenda;
    DoacaoCupom d;
    d.CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    d.DOC_DOCUMENTO = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
    d.VEN_VLRDOACAO = v.FieldByName(QStringLiteral("VEN_VLRDOACAO")).asCurrency();
    d.Simbolo = MDIdentity(m).sMOE_SIMBOLO;
    d.CNPJEntidade = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_PROGDOACAOCNPJENTIDADE"));
    const QStringList linhas = LinhasDoacao(d);
    ImpressoraFiscalServicos &fs = ImpressoraFiscalServicos::instancia();
    bool impresso = false;
    try {
        if (!pb_Fiscal) {
            impresso = ImprimirLinhasSemPergunta(RelatorioImpressao::ComprovanteDoacao, linhas);
        } else if (pb_Dinheiro) {
            // Thrown to reach the handler below, which shows the message and makes the result
            // false, just as for a printing error.
            if (!fs.recebimentoDoacao || !fs.quantidadeColunas)
                throw ErroImpressao(QStringLiteral("impressora fiscal indisponível"));
            // The three parts are joined into one text without separators. Each is fitted to the
            // printer's width, so at 48 columns they begin at offsets 0, 48 and 96 and land on
            // separate rows.
            const int col = fs.quantidadeColunas();
            const QString texto = esq(QStringLiteral("Doacao ao Instituto Arredondar"), col)
                                  + esq(QStringLiteral("CNPJ ") + d.CNPJEntidade, col) + esq(EnderecoInstitutoArredondar(), col);
            impresso = fs.recebimentoDoacao(d.DOC_DOCUMENTO, v.FieldByName(QStringLiteral("VEN_NOMECLI")).asString(),
                                            v.FieldByName(QStringLiteral("VEN_ENDERECOCLI")).asString(),
                                            v.FieldByName(QStringLiteral("VEN_COO")).asString(), d.VEN_VLRDOACAO, texto);
        } else {
            if (!fs.abrirRelGerencial || !fs.imprTextoRelGerencial || !fs.fecharRelGerencial)
                throw ErroImpressao(QStringLiteral("impressora fiscal indisponível"));
            if (fs.abrirRelGerencial()) {
                // Assumed printed once the report opens and withdrawn at the first refused line.
                // The report is closed afterwards in either case, even when it did not open.
                impresso = true;
                for (const QString &l : linhas)
                    if (!fs.imprTextoRelGerencial(l)) {
                        impresso = false;
                        break;
                    }
            }
            (void)fs.fecharRelGerencial(true);
        }
    } catch (const ErroImpressao &e) {
        // Keyboard and mouse are released before the message so that the operator can dismiss it.
        // Exceptions of other types are not caught here and reach the caller.
        MDInput(m).DesbloquearTecladoMouse();
        Mensagem(kAtencao, QStringLiteral("Problemas na Impressão: ") + e.texto());
        impresso = false;
    }
    MDInput(m).DesbloquearTecladoMouse();
    return impresso;
}

} // namespace Untfuncoes
