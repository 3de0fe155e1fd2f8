// The closing's fee item (a delivery fee or a table or tab-card service charge charged as a product
// line) and the tab-card charge items (real consumption, entrance, table value) registered on the
// fiscal coupon, and the taking back of the fee item when a later fiscal step fails.
#include "sale/finalize/FechamentoTouch.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/ModoVendaTaxa.h"
#include "sale/finalize/PagamentoTouch.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

namespace {
// The card client's steps on a transaction still pending: always asked for when one is.

// The printer's description of a product: its short description with the level's after " / ",
// else its description.
QString descricaoFiscal(int produto, const QString &PRO_DESCRICAO, const QString &PNI_DESCRICAO)
{
    const QString resumida = MDVenda->DescricaoResumidaProduto(QString::number(produto), false).trimmed();
    if (resumida.isEmpty())
        return PRO_DESCRICAO;
    const QString nivel = PNI_DESCRICAO.trimmed();
    return nivel.isEmpty() ? resumida : resumida + QStringLiteral(" / ") + nivel;
}

// The fiscal tax code of a product; without one the operator is told and the registration goes on.
QString aliquota(int produto, const QString &mensagem)
{
    QString ali, motivo;
    if (!TMDFiscal::BuscaAliquota(produto, ali, motivo, false)) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, mensagem);
        return QString();
    }
    return ali;
}

bool registrar(int produto, const QString &descricao, const QString &ali, Currency qtde, Currency unitario,
               const QString &unidade, int numItem)
{
    TMDCore &md = ModuloAtual();
    return Untecf::RegistrarItem({.Modelo = MDIdentity(md).iECF, .Codigo = QString::number(produto), .Descricao = descricao,
                                  .Aliquota = ali, .TipoQtde = MDIdentity(md).sECFTipoQtde,
                                  .Qtde = qtde.format(Untfuncoes::MascaraQTDE()),
                                  .VlrUnit = unitario.format(QStringLiteral("#####0.00")), .Unidade = unidade,
                                  .NumItem = numItem});
}

} // namespace

// A failure of the fee or charge registration: the card transactions are undone and the screen
// closes with the sale lost for its sale mode, which cancels it; the sale is not cancelled here.
FechamentoTouch::Resultado FechamentoTouch::perderNaTaxa(bool removerTaxa)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    MDInput(md).DesbloquearTecladoMouse();
    GanchosFechamento &g = GanchosFechamento::instancia();
    if (p.bTEFPendente)
        (void)chamarOuAvisar(g.DesfazerCartao, kDesfazerCartao);
    if (removerTaxa) {
        RemoverItemTaxa();
        MDJournal(md).ExcluirControleOperacao();
    }
    Untfuncoes::Mensagem(QString(), QString(), false, false, false); // closes the result box
    p.bFinalizando = true;
    p.bVendaCancelada = true;
    return Resultado::Perdida;
}

bool FechamentoTouch::itemTaxa()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const std::optional<ModoVendaTaxa> modo = ModoVendaTaxa::DoTipo(p.iTipoVenda);
    if (!modo || !modo->TaxaComoProduto())
        return true;
    const Currency taxa = modo->Taxa();
    const int produto = modo->ProdutoTaxa();
    if (taxa <= Currency() || produto < 1)
        return true;
    const std::optional<ProdutoConsultado> prod =
        MDVenda(md).ConsProduto({.PRO_CODIGO = QString::number(produto), .PNI_NIVEL = 1, .sTipoTelaVenda = p.sModoTela,
                        .TipoVenda = TTipoVenda(p.iTipoVenda)});
    if (!prod) {
        MDInput(md).DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto cadastrado como Taxa de ") + modo->NomeTaxa()
                                           + QStringLiteral(" não encontrado."));
        return true;
    }
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    const QDate data = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const quint8 site = MDVenda(md).TipoVendaSiteDaVenda(p.iTipoVenda, 0);
    // A table's fee is launched by the table's waiter at its guest's position; without the table's
    // module (a closing outside the table screen), by the waiter of the table's last launch.
    int garcom = modo->Garcom(), posicao = 0;
    const GanchosFechamento &g = GanchosFechamento::instancia();
    if (p.iTipoVenda == tvMesa && g.GarcomPosicaoMesa) {
        const auto [modulo, posicaoCli] = g.GarcomPosicaoMesa();
        if (modulo > 0)
            garcom = modulo;
        posicao = posicaoCli;
    }
    const VendaItemInserido item = MDVenda(md).InserirVendaItem(
        {.CAI_DATA = data, .VEN_CONTROLE = p.iVEN_CONTROLE, .VIT_NUMLANCTO = ModoVendaTaxa::ProximoLancto(),
         .VIT_NUMLANCTOF = ModoVendaTaxa::ProximoLanctoF(), .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = prod->iPRO_CODIGO,
         .PRO_CODBARRA = prod->PRO_CODBARRA, .PNI_NIVEL = prod->PNI_NIVEL, .PRO_DESCRICAO = prod->PRO_DESCRICAO,
         .PNI_DESCRICAO = prod->PNI_DESCRICAO, .PRO_UNIDADE = prod->PRO_UNIDADE, .VIT_VLRUNIT = taxa, .VIT_VLRPO = taxa,
         .VIT_QTDE = Currency(1), .GAR_CODIGO = garcom, .DPI_CODIGO = prod->DPI_CODIGO, .VIT_TRP = prod->TRP_CODIGO,
         .TipoVendaSite = site, .iPosicaoCli = posicao, .PRO_BALANCA = prod->PRO_BALANCA,
         .PRO_QTDEFRACIONADA = prod->PRO_QTDEFRACIONADA});
    if (!item)
        return true; // told by the sale model; the fee stays in its column
    // The fee now is an item: the column no longer counts it.
    ModoVendaTaxa(*modo).DefinirTaxa(Currency(), true);

    if (p.iTipoVenda != 2 || !p.bFinalizarCupFiscal)
        return true;
    // A delivery order's coupon is open on the printer: the fee item goes on it now.
    const int loja = int(v.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger());
    int tentativa = 1;
    {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(CVA_TENTATIVA) AS MAX_TENTATIVA FROM CANCVENDAAUX "
                                        "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", data}, {"VEN", p.iVEN_CONTROLE}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty())
            tentativa = int(ds->FieldByName(QStringLiteral("MAX_TENTATIVA")).asInteger()) + 1;
    }
    const QString descricao = descricaoFiscal(prod->iPRO_CODIGO, prod->PRO_DESCRICAO, prod->PNI_DESCRICAO);
    const QString ali = aliquota(prod->iPRO_CODIGO, QStringLiteral("Alíquota não cadastrada para o produto da Taxa de Entrega."));
    // Intent first: without the journal the printer is not driven.
    if (!MDJournal(md).GravarControlepOperacaoItem(
            {.Etapa = 2, .VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString(), .LOJ_CODIGO = loja, .CAI_DATA = data,
             .VEN_CONTROLE = p.iVEN_CONTROLE, .VEN_TIPOVENDA = p.iTipoVenda, .VIT_NUMLANCTO = item.VIT_NUMLANCTO,
             .VIT_NUMLANCTOF = item.VIT_NUMLANCTOF, .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = prod->iPRO_CODIGO,
             .PNI_NIVEL = prod->PNI_NIVEL, .VIT_VLRUNIT = taxa, .VIT_VLRPO = taxa, .VIT_QTDE = Currency(1), .GAR_CODIGO = garcom,
             .DPI_CODIGO = prod->DPI_CODIGO, .VIT_TRP = prod->TRP_CODIGO, .TipoVendaSite = site, .VIT_ALIQUOTA = ali,
             .VIT_CF = QStringLiteral("S"), .CVA_TENTATIVA = tentativa}))
        return false;
    MDInput(md).BloquearTecladoMouse();
    if (!registrar(prod->iPRO_CODIGO, descricao, ali, Currency(1), taxa, prod->PRO_UNIDADE, item.VIT_NUMLANCTOF))
        return false;
    ClientDataSet &it = MDVenda(md).cdsVendaItem;
    if (it.Locate(QStringLiteral("VIT_NUMLANCTO"), {item.VIT_NUMLANCTO})) {
        it.Edit();
        it.setValue(QStringLiteral("VIT_CF"), QStringLiteral("S"));
        it.setValue(QStringLiteral("VIT_ALIQUOTA"), ali);
        it.Post();
    }
    MDJournal(md).ExcluirControleOperacao();
    // The registered item is stored with the emptied column; the coupon's closing stores the rest.
    if (MDVenda(md).AplicarVenda() == 0)
        MDDatabase(md).ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    else
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal); // the rows stay pending for the sale's store
    // When the stage cannot be written the writer told the operator; the coupon and the sale agree.
    (void)MDJournal(md).GravarControlepOperacao(11, QStringLiteral("S"), MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).dCAI_DATA, p.iVEN_CONTROLE, p.iTipoVenda);
    return true;
}

void FechamentoTouch::RemoverItemTaxa()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const std::optional<ModoVendaTaxa> modo = ModoVendaTaxa::DoTipo(p.iTipoVenda);
    if (!modo || !modo->TaxaComoProduto())
        return;
    const int produto = modo->ProdutoTaxa();
    ClientDataSet &it = MDVenda(md).cdsVendaItem;
    if (produto < 1 || !it.Active()
        || !it.Locate(QStringLiteral("PRO_CODIGO;VIT_CANCITEM"), {SqlValue(produto), SqlValue(QStringLiteral("N"))}))
        return;
    ModoVendaTaxa m = *modo;
    if (p.iTipoVenda == 4)
        m.DefinirTaxa(Currency(), true);
    else
        m.DefinirTaxa(it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency());
    it.Edit();
    it.setValue(QStringLiteral("VIT_CF"), QStringLiteral("N"));
    it.Post();
    MDVenda(md).CancVendaItem(QString(), QDateTime::currentDateTime(), QStringLiteral("A"), true);
    Currency total;
    MDVenda(md).RecalcularTotalVenda(total);
    ClientDataSet &v = MDVenda(md).cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRBRUTO"), total);
    v.Post();
}

bool FechamentoTouch::cobrancasCartao()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    if (p.iTipoVenda != 4)
        return true;
    struct Cobranca
    {
        const char *chave;
        Currency valor;
        int qtde;
        const char *mensagem;
        int produto = 0;
    };
    // In the order they go on the coupon.
    Cobranca cobrancas[] = {
        {"CFG_CARPROCODCONSUMACAO", p.vVlrConsumacaoReal, 1, "Alíquota não cadastrada para o produto de consumação."},
        {"CFG_CARPROCODPORTARIA", p.vVlrPortaria, 1, "Alíquota não cadastrada para o produto de portaria."},
        // A table value needs its number of tables; a missing number counts one table.
        {"CFG_CARPROCODVLRMESA", p.vVlrMesa, std::max(1, p.iVCA_QTDMESA), "Alíquota não cadastrada para o produto de valor de mesa."},
    };
    std::vector<int> codigos;
    for (Cobranca &c : cobrancas) {
        c.produto = int(MDSettings(md).LerConfiguracaoInt(QString::fromLatin1(c.chave)));
        if (c.valor > Currency() && c.produto >= 1)
            codigos.push_back(c.produto);
    }
    if (codigos.empty())
        return true;
    while (codigos.size() < 3)
        codigos.push_back(codigos.front());
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, PN.PNI_DESCRICAO FROM CADPRODUTO P "
                                    "INNER JOIN CADPRODUTONIVEL PN ON (P.LOJ_CODIGO = PN.LOJ_CODIGO AND P.PRO_CODIGO = PN.PRO_CODIGO) "
                                    "WHERE P.LOJ_CODIGO = :LOJ AND PN.PNI_NIVEL = 1 AND P.PRO_CODIGO IN (:P1, :P2, :P3)"),
                     ds, TMDDatabase::ibtAuxiliar,
                     {{"LOJ", MDIdentity(md).iLojaPadrao}, {"P1", codigos[0]}, {"P2", codigos[1]}, {"P3", codigos[2]}})
        != TMDDatabase::rsOk)
        return true; // told and logged by the database layer; no charge can be found
    for (const Cobranca &c : cobrancas) {
        if (c.valor <= Currency() || c.produto < 1 || !ds->Locate(QStringLiteral("PRO_CODIGO"), {SqlValue(c.produto)}))
            continue;
        const QString descricao = descricaoFiscal(c.produto, ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
                                                  ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString());
        const QString ali = aliquota(c.produto, QString::fromUtf8(c.mensagem));
        MDInput(md).BloquearTecladoMouse();
        const Currency unitario = c.qtde > 1 ? c.valor / c.qtde : c.valor;
        if (!registrar(c.produto, descricao, ali, Currency(c.qtde), unitario, ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString(),
                       0))
            return false;
    }
    return true;
}
