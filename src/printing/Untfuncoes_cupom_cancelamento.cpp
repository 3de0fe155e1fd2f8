/*
 * Prints the slip for a cancelled sale or for single cancelled launches. Both print operations
 * take the same path: they check the sale open in MDVenda, copy what the slip needs into a
 * DadosCancelamentoCupom, let the sale type choose the report code that sets up the printer, open
 * the job and hand it to a layout function. The layouts share the heading and the signature block
 * and take their data from the structs passed in, while the print operations read the shared
 * datasets. Linha is one running counter passed by reference through the steps, so the order of
 * calls is the order on paper.
 */
#include "printing/Untfuncoes_cupom_cancelamento.h"

#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CamposCupom.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

using namespace CupomLayout;

namespace Untfuncoes {

namespace {

// Gives an empty title for launches of types 1 and 2, the same combinations for which
// CodigoRelatorioCancelamento returns 0; a new sale type has to be added to both switches.
QString titulo(int tipo, bool lanctos)
{
    switch (tipo) {
    case 1: return lanctos ? QString() : QStringLiteral("CANCELAMENTO BALCAO");
    case 2: return lanctos ? QString() : QStringLiteral("CANCELAMENTO DELIVERY");
    case 3: return lanctos ? QStringLiteral("CANCELAMENTO LANCTO MESA") : QStringLiteral("CANCELAMENTO MESA");
    case 4: return lanctos ? QStringLiteral("CANCELAMENTO LANCTO CARTÃO") : QStringLiteral("CANCELAMENTO CARTAO");
    default: return {};
    }
}

// Title, terminal line, time line with the sale's identification, between dashes.
void cabecalho(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCancelamentoCupom &d, bool lanctos)
{
    const int W = LarguraCupom(Imp);
    const QString &A = Imp.AExpandido;
    const QString &D = Imp.DExpandido;
    const QString t = titulo(d.TipoVenda, lanctos);
    // Without a title the line is still written, but blank and without the expanded-print codes.
    nova(F, Linha, t.isEmpty() ? QString() : A + PadC(t, 24) + D);
    nova(F, Linha, tracos(W));
    nova(F, Linha, QStringLiteral("PDV: ") + StrZero(QString::number(d.PDV_CODIGO), 2) + QStringLiteral(" ABER: ")
                       + QString::number(d.CAI_ABERTURA) + QStringLiteral(" OPE: ") + esq(d.FUN_NOME, W == 40 ? 8 : 15)
                       + QLatin1Char(' ') + data(d.CAI_DATA));
    const QString hora = d.Hora.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ');
    // Type 3 drops the "HR: " label, which leaves four more columns for its table and control
    // numbers.
    QString linha = d.TipoVenda == 3 ? hora : QStringLiteral("HR: ") + hora;
    const QString &N = d.NomeTipoVenda;
    switch (d.TipoVenda) {
    case 1: linha += A + N + dir(QString::number(d.VBA_CTRLALEAT), 6) + D; break;
    case 2: linha += A + N + dir(QString::number(d.VDE_NUMPEDIDO), 6) + D; break;
    case 3:
        // The two numbers share ten columns either way: 4 + 6 without the area, 6 + 4 with it.
        // Table 12 in area A prints as "12-A", so the table side needs the wider field.
        if (!d.CfgMesArea)
            linha += A + N + dir(QString::number(d.MES_CODIGO), 4) + D + QStringLiteral(" CT: ")
                     + dir(QString::number(d.VME_CONTROLE), 6);
        else
            linha += A + N + dir(QString::number(d.MES_CODIGO) + QLatin1Char('-') + d.MesaArea, 6) + D
                     + QStringLiteral(" CT: ") + dir(QString::number(d.VME_CONTROLE), 4);
        break;
    case 4:
        linha += A + N + d.CAR_CODIGO.trimmed() + D + QStringLiteral(" CT: ") + d.VCA_CONTROLE.trimmed();
        break;
    // An unknown type leaves just the time on the line.
    default: break;
    }
    nova(F, Linha, linha);
    nova(F, Linha, tracos(W));
    nova(F, Linha, QStringLiteral(" "));
}

void assinaturaGerente(ArquivoImpressao &F, int &Linha)
{
    // Three blank lines leave room to sign above the caption.
    for (int i = 0; i < 3; ++i)
        nova(F, Linha, QStringLiteral(" "));
    nova(F, Linha, QStringLiteral("Assinatura Gerente"));
}

using CamposCupom::linha;
using CamposCupom::txt;
using CamposCupom::num;
using CamposCupom::val;

// The open sale's identification, as the slips print it.
DadosCancelamentoCupom lerVenda()
{
    // Fields whose dataset has no row keep the struct's defaults, 0 or an empty string.
    DadosCancelamentoCupom d;
    const ClientDataSet &v = MDVenda->cdsVenda;
    d.TipoVenda = num(v, "VEN_TIPOVENDA");
    d.PDV_CODIGO = MDIdentity->iPDV_CODIGO;
    d.CAI_ABERTURA = MDIdentity->iCAI_ABERTURA;
    d.FUN_NOME = MDIdentity->sFUN_NOME;
    d.CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    // The time of printing, not a time stored with the sale.
    d.Hora = QTime::currentTime();
    d.VEN_VLRTOTAL = val(v, "VEN_VLRTOTAL");
    // The site type comes from the item row the dataset stands on, or is 0 without one, so this
    // must run before anything moves that row.
    d.NomeTipoVenda = TiraAcento(ObterNomeTipoVendaSite(linha(MDVenda->cdsVendaItem) ? num(MDVenda->cdsVendaItem, "VIT_TIPOVENDASITE") : 0,
                                                        d.TipoVenda, 0));
    // These four blocks test for a row, not for the sale type; cabecalho later picks the numbers
    // that match TipoVenda.
    if (linha(MDVenda->cdsVendaBalcao))
        d.VBA_CTRLALEAT = num(MDVenda->cdsVendaBalcao, "VBA_CTRLALEAT");
    if (linha(MDVenda->cdsVendaDelivery))
        d.VDE_NUMPEDIDO = num(MDVenda->cdsVendaDelivery, "VDE_NUMPEDIDO");
    if (linha(MDVenda->cdsVendaMesa)) {
        d.MES_CODIGO = num(MDVenda->cdsVendaMesa, "MES_CODIGO");
        d.VME_CONTROLE = num(MDVenda->cdsVendaMesa, "VME_CONTROLE");
    }
    if (linha(MDVenda->cdsVendaCartao)) {
        d.CAR_CODIGO = txt(MDVenda->cdsVendaCartao, "CAR_CODIGO");
        d.VCA_CONTROLE = txt(MDVenda->cdsVendaCartao, "VCA_CONTROLE");
    }
    d.CfgMesArea = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAREA")).toUpper() == QLatin1String("S");
    // areaMesa is a replaceable function that may be unset, so it is tested before the call;
    // MesaArea stays empty without it.
    if (d.TipoVenda == 3 && fontesCupom().areaMesa)
        d.MesaArea = fontesCupom().areaMesa();
    // Replaces the struct's default mask with one built from the configured number of decimals; it
    // formats the quantities of the launch slip.
    d.MascaraQtde = MascaraQTDE(int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_QTDECASASDEC"))));
    d.Loja = DadosLojaCupom::doModulo();
    return d;
}

} // namespace

int CodigoRelatorioCancelamento(int TipoVenda, bool Lanctos)
{
    switch (TipoVenda) {
    case 1: return Lanctos ? 0 : RelatorioImpressao::CancelamentoBalcao;
    case 2: return Lanctos ? 0 : RelatorioImpressao::CancelamentoDelivery;
    case 3: return Lanctos ? RelatorioImpressao::CancelamentoLanctoMesa : RelatorioImpressao::CancelamentoMesa;
    case 4: return Lanctos ? RelatorioImpressao::CancelamentoLanctoCartao : RelatorioImpressao::CancelamentoCartao;
    default: return 0;
    }
}

// Needs a job that is already open. The total is written in expanded print between the heading and
// the signature, and EncerramentoCupom has to come last because it ends the job.
void EscreverCancelamento(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCancelamentoCupom &d)
{
    AberturaCupom(F, Linha, Imp, d.Loja);
    cabecalho(F, Linha, Imp, d, false);
    nova(F, Linha, Imp.AExpandido + QStringLiteral("VALOR TOTAL: ") + valor(d.VEN_VLRTOTAL, "###0.00") + Imp.DExpandido);
    assinaturaGerente(F, Linha);
    EncerramentoCupom(F, Linha, Imp, d.Loja);
}

// Writes two lines per launch, the description and then quantity with subtotal. An empty list
// still gives a slip with heading and signature.
void EscreverCancelamentoItem(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCancelamentoCupom &d,
                              const std::vector<LanctoCancelado> &Lanctos)
{
    AberturaCupom(F, Linha, Imp, d.Loja);
    cabecalho(F, Linha, Imp, d, true);
    for (const LanctoCancelado &l : Lanctos) {
        nova(F, Linha, l.Descricao);
        nova(F, Linha, QStringLiteral("Qtde: ") + esq(l.Qtde.format(d.MascaraQtde), 8) + QStringLiteral(" Subtotal: ")
                           + esq(valor(l.Subtotal, "###,##0.00"), 10));
    }
    assinaturaGerente(F, Linha);
    EncerramentoCupom(F, Linha, Imp, d.Loja);
}

void ImprimirCancelamento()
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    if (!linha(v) || txt(v, "VEN_SITUACAO") != QLatin1String("C"))
        return;
    // The data is copied before the job opens, so the layout no longer depends on the dataset.
    const DadosCancelamentoCupom d = lerVenda();
    tImpressora imp;
    DadosImpressora(CodigoRelatorioCancelamento(d.TipoVenda, false), imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    int l = 0;
    EscreverCancelamento(F, l, imp, d);
}

void ImprimirCancelamentoItem(const QStringList &Lanctos)
{
    if (Lanctos.isEmpty() || !linha(MDVenda->cdsVenda))
        return;
    // Read before the item walk below, because lerVenda takes the sale-site label from the current
    // item row.
    const DadosCancelamentoCupom d = lerVenda();
    tImpressora imp;
    DadosImpressora(CodigoRelatorioCancelamento(d.TipoVenda, true), imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    // A set makes repeated numbers harmless and the lookup quick. Trimming lets " 12" match launch
    // 12; text that is no number converts to 0.
    QSet<int> numeros;
    for (const QString &n : Lanctos)
        numeros.insert(n.trimmed().toInt());
    // Every item of the sale is looked at, whatever filter the screen keeps on the dataset; the
    // filter and the current row are put back afterwards.
    ClientDataSet &it = MDVenda->cdsVendaItem;
    std::vector<LanctoCancelado> itens;
    const bool filtrado = it.Filtered();
    // Taken while the filter is still as the screen left it; -1 marks that there was no row to
    // return to.
    const qint64 marca = it.IsEmpty() ? -1 : it.Bookmark();
    it.setFiltered(false);
    for (it.First(); !it.Eof(); it.Next()) {
        if (!numeros.contains(num(it, "VIT_NUMLANCTO")))
            continue;
        LanctoCancelado l;
        // Gets no argument, so it is called while the dataset stands on this item.
        l.Descricao = RetoDescProdVendItem();
        l.Qtde = val(it, "VIT_QTDE");
        l.Subtotal = val(it, "VIT_SUBTOTAL");
        // A stored subtotal of 0 or less is replaced by the dataset's own Subtotal field if it has
        // one, otherwise by price times quantity rounded to two places: 3.50 with quantity 2 gives
        // 7.00.
        if (l.Subtotal <= Currency())
            l.Subtotal = it.hasField(QStringLiteral("Subtotal")) ? val(it, "Subtotal") : ArredondarProduto({val(it, "VIT_VLRUNIT"), l.Qtde}, 2);
        itens.push_back(l);
    }
    // The filter goes back first, since the bookmark was taken under it. No path leaves the
    // function between lifting the filter and this line; keep it so, or the screen would be left
    // unfiltered.
    it.setFiltered(filtrado);
    if (marca >= 0)
        (void)it.GotoBookmark(marca);
    int l = 0;
    EscreverCancelamentoItem(F, l, imp, d, itens);
}

} // namespace Untfuncoes
