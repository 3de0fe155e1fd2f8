// Item launch of the counter sale: look-up, fiscal registration after the journal, insertion,
// mandatory observation and production.
#include "sale/counter/TmdBalcao.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/journal/OperacaoJournal.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/composition/ComposicaoComum.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/model/FidelidadeVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <exception>

namespace {
// The composition a product opens by itself: optional, the product launches plainly without it.
const Recurso kComposicaoAutomatica{false, QStringLiteral("A composição automática")};
const QString kCuponsPromocionais = QStringLiteral("O lançamento dos cupons promocionais");

Currency total2(Currency qtde, Currency valor)
{
    return Untfuncoes::ArredondarProduto({qtde, valor}, 2);
}

} // namespace

namespace {
// Without a path: the document's checks only (the tax code of a fiscal sale, the electronic
// invoice's product check).
RegrasLancamento regrasDocumento(const QString &ModoVenda)
{
    RegrasLancamento regras;
    regras.ProdutoNFCe = true;
    regras.NFCeSomenteSemNiveis = false;
    regras.NFCeAutoAtendimento = ModoVenda == QLatin1String("AA");
    regras.Aliquota = true;
    return regras;
}
} // namespace

bool TmdBalcao::CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL,
                                const QString &CorDe, const QString &CorAte, const QString &CorFonte, bool ConfirmarQtde)
{
    return carregarProduto(regrasDocumento(ModoVenda), VendaFiscal(ModoVenda), Codigo, ModoVenda, Qtde, PNI_NIVEL, CorDe, CorAte,
                           CorFonte, ConfirmarQtde ? ChecagemQtde::Completa : ChecagemQtde::SemConfirmar);
}

bool TmdBalcao::CarregarProdutoVO(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, const QString &CorDe,
                                  const QString &CorAte, const QString &CorFonte)
{
    RegrasLancamento regras = regrasDocumento(ModoVenda);
    regras.AliquotaComCodigo = true;
    return carregarProduto(regras, VendaFiscal(ModoVenda), Codigo, ModoVenda, Qtde, 0, CorDe, CorAte, CorFonte, ChecagemQtde::Completa);
}

bool TmdBalcao::CarregarProduto(CaminhoLancamento Caminho, const QString &Codigo, const QString &ModoVenda, Currency &Qtde,
                                int PNI_NIVEL, const QString &CorDe, const QString &CorAte, const QString &CorFonte,
                                const std::function<DesvioComposicao(int PRO_CODIGO)> &Compor)
{
    RegrasLancamento regras = RegrasDoCaminho(Caminho);
    regras.Balanca = false; // read by the screen once the product is shown
    // The self-service counter asks the tax code once the weight and the quantity are known.
    if (Caminho == CaminhoLancamento::BalcaoAutoAtendimento)
        regras = SemRegra(regras, RegraLancamento::Aliquota);
    // A fiscal-printer or NFC-e counter sale needs the product's tax code.
    const bool exige = VendaFiscal(ModoVenda) || (ModoVenda != QLatin1String("AA") && MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons);
    const ChecagemQtde checagem = Caminho == CaminhoLancamento::BalcaoAutoAtendimento ? ChecagemQtde::SemConfirmar : ChecagemQtde::Nenhuma;
    return carregarProduto(regras, exige, Codigo, ModoVenda, Qtde, PNI_NIVEL, CorDe, CorAte, CorFonte, checagem, Compor);
}

bool TmdBalcao::carregarProduto(const RegrasLancamento &Regras, bool ExigeAliquota, const QString &Codigo, const QString &ModoVenda,
                                Currency &Qtde, int PNI_NIVEL, const QString &CorDe, const QString &CorAte,
                                const QString &CorFonte, ChecagemQtde Checagem,
                                const std::function<DesvioComposicao(int PRO_CODIGO)> &Compor)
{
    bRecusadoPorRegra = false;
    bLancadoPelaComposicao = false;
    const std::optional<ProdutoConsultado> produto = MDVenda->ConsProduto(
        {.PRO_CODIGO = Codigo, .PNI_NIVEL = PNI_NIVEL, .sTipoTelaVenda = ModoVenda, .TipoVenda = tvBalcao,
         .AutoAtendimento = ModoVenda == QLatin1String("AA"), .CorDe = CorDe, .CorAte = CorAte, .CorFonte = CorFonte});
    if (!produto)
        return false;
    const ProdutoConsultado &p = *produto;
    const ResultadoRegrasLancamento regras = AplicarRegrasLancamento(
        ModuloAtual(), Regras,
        {.PRO_CODIGO = p.iPRO_CODIGO, .PRO_ACOMPANHAMENTO = p.PRO_ACOMPANHAMENTO, .PRO_BALANCA = p.PRO_BALANCA,
         .PegarPesoBalanca = p.PegarPesoBalanca, .ExigeAliquota = ExigeAliquota},
        RecursosLancamentoVenda(),
        Compor ? std::function<DesvioComposicao()>([&] { return Compor(p.iPRO_CODIGO); }) : std::function<DesvioComposicao()>());
    if (!regras) {
        bRecusadoPorRegra = true;
        return false; // told
    }
    if (regras.LancadoPelaComposicao) {
        bLancadoPelaComposicao = true;
        return true;
    }
    const QString aliquota = regras.ALI_FISCAL;
    // The look-up read the scale and fraction flags and the short description with the product.
    const bool balanca = p.PRO_BALANCA, fracionada = p.PRO_QTDEFRACIONADA;
    if (p.CodBarra && p.Qtde > Currency())
        Qtde = p.Qtde;
    if (Checagem != ChecagemQtde::Nenhuma) {
        if (!fracionada && !balanca && Qtde.raw() % Currency::Scale != 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Este produto não permite quantidade fracionada."));
            return false;
        }
        // The kiosk confirms a large quantity itself, in the customer's language.
        if (!MDVenda->ValidarQtdeMinimaLancto(Qtde, Currency())
            || (Checagem == ChecagemQtde::Completa && ModoVenda != QLatin1String("AA") && !MDVenda->ValidarQtdeConfirmarLancto(Qtde))
            || !MDVenda->ValidarSubTotalProdLancto(total2(Qtde, p.PNI_VALOR)))
            return false;
    }
    iPRO_CODIGO = p.iPRO_CODIGO;
    iPRO_CODIGOPRINCIPAL = p.PRO_CODIGOPRODUTOPRINCIPAL;
    iPNI_NIVEL = p.PNI_NIVEL;
    sPRO_DESCRICAO = p.PRO_DESCRICAO;
    sPNI_DESCRICAO = p.PNI_DESCRICAO;
    sPRO_UNIDADE = p.PRO_UNIDADE;
    sPRO_IMAGEM = p.PRO_IMAGEM;
    sPRO_CODBARRA = p.PRO_CODBARRA;
    sPRO_DESCRESUMIDA = p.PRO_DESCRESUMIDA;
    m_descResumidaDe = p.iPRO_CODIGO;
    vPNI_VALOR = p.PNI_VALOR;
    vPNI_VALORPO = p.PNI_VALORPO;
    iPRP_CODIGO = p.PRP_CODIGO;
    iPPI_SEQ = p.PPI_SEQ;
    us_DesmVO = p.PRO_IMPRDEPTODESMEMBRARVO;
    iDPI_CODIGO = p.DPI_CODIGO;
    iVIT_TRP = p.TRP_CODIGO;
    sALI_FISCAL = aliquota;
    bPRO_BALANCA = balanca;
    bPRO_QTDEFRACIONADA = fracionada;
    return true;
}

bool TmdBalcao::LanctoItem(int produto, const QString &ModoVenda, Currency fQtde, const QString &sCorFundo,
                           const QString &sCorFundo2, const QString &sCorFonte, const QString &ps_ResgQuirm)
{
    // A sale that prints nothing is stored by its first item's commit: the opening and the item
    // reach the database together or not at all. A fiscal sale commits its opening at once, since
    // the recovery of an item the printer registered needs the sale's row.
    const bool abrindo = !bVendaAberta;
    const bool adiarAbertura = abrindo && !VendaFiscal(ModoVenda) && !PreVendaTerminal();
    if (abrindo && !abrirVendaNova(ModoVenda, false, !adiarAbertura))
        return false;
    struct ConfirmarAbertura
    {
        bool ativo;
        // A failed commit throws to the screen boundary, as anywhere else; while an exception is
        // on its way there, the boundary rolls the work back instead.
        ~ConfirmarAbertura() noexcept(false)
        {
            // However the launch ended, the opened sale is not left out of the database.
            if (ativo && std::uncaught_exceptions() == 0 && MDDatabase->TrabalhoAberto(TMDDatabase::ibtPrincipal))
                MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        }
    } confirmarAbertura{adiarAbertura};
    if (!MDVenda->ValiQtdeItemNFC())
        return false;
    const int primeiroItem = iVIT_NUMLANCTO;
    bool resultado = false;
    bool lancou = false;
    const Ganchos &g = ganchos();
    const int composicao = chamarOuAvisar(g.ComposicaoAutomatica, kComposicaoAutomatica, produto, ModoVenda).value_or(-1);
    // Department tickets and the production display per launch follow a composition, or a plain
    // launch of a store that works with the touch groups' guided sale; otherwise both go with the
    // sale's closing, whose department run also writes the display rows that no launch wrote for
    // a sale type that sends per launch (and the sale that imports a pre-sale does so for its
    // items).
    bool ticketsPorLancto = true;
    if (composicao >= 0) {
        if (composicao == 0 || ModoVenda == QLatin1String("AA"))
            return false;
        lancou = true;
    } else {
        if (!InserirItem(ModoVenda, QString::number(produto), fQtde, 0, {}, {}, Currency(), 1, ps_ResgQuirm))
            return false;
        resultado = true;
        lancou = true;
        rQtdeAux = Currency(1);
        iPNI_NIVEL = 0;
        // A refusal below is a false result that its step has shown; an exception (a lost
        // connection, a failed commit) goes on to the screen boundary, which rolls back, logs
        // and tells the operator: the launch is never reported as merely "not launched".
        // The touch receipt list is refilled with the observation. On a pre-sale terminal the
        // observation belongs to the pre-sale item just inserted, not to a sale item.
        ClientDataSet *lista = ModoVenda == QLatin1String("TS") ? &cdsCupom : nullptr;
        if (!MDVenda->LancarObservacao(QString::number(produto), ModoVenda, PreVendaTerminal(), lista))
            resultado = false;
        else if (!PreVendaTerminal() && MDDatabase->TrabalhoAberto(TMDDatabase::ibtPrincipal))
            MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal); // the item itself is committed already
        ticketsPorLancto = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH"));
        if (ticketsPorLancto) {
            // A guided sale that did not run (its screen missing) is no success either.
            const std::optional<bool> guiada =
                chamarOuAvisar(g.VendaGuiada, {true, QStringLiteral("A venda guiada")}, produto, ModoVenda, fQtde,
                               {sCorFundo, sCorFundo2, sCorFonte});
            if (!guiada.value_or(false))
                resultado = false;
            if (guiada && !PreVendaTerminal())
                vTotBruto = MDVenda->TotalItem(iVEN_CONTROLE);
        }
    }
    // Items of a launch reach production at once when the terminal sends per launch.
    if (lancou && ticketsPorLancto && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALTRPPORLANCTO")) && !enviarProducao(primeiroItem))
        resultado = false;
    if (lancou && ticketsPorLancto && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALDEPTOLANCTOITEM")) && ModoVenda != QLatin1String("AA")
        && MDVenda->cdsVendaItem.Active() && !MDVenda->cdsVendaItem.IsEmpty()) {
        if (g.ImprimirDepto)
            g.ImprimirDepto();
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Impressão de departamento indisponível neste terminal. "
                                                          "Os itens lançados não foram impressos no departamento."));
    }
    atualizarTela(ModoVenda);
    return resultado;
}

bool TmdBalcao::enviarProducao(int primeiroItem)
{
    const Ganchos &g = ganchos();
    if (!g.EnviarTRPporLancto) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Envio de itens à produção indisponível neste terminal. "
                                                      "Os itens lançados não foram enviados à produção."));
        return false;
    }
    if (!dtVIT_HRPRODUCAOINI.isValid()) {
        const QTime hora = MDDatabase->HoraServidor();
        dtVIT_HRPRODUCAOINI = QDateTime(MDIdentity->dCAI_DATA, QTime(hora.hour(), hora.minute(), hora.second()));
    }
    // A pre-sale terminal sends its pre-sale's items, never the sale in memory.
    return g.EnviarTRPporLancto(primeiroItem, PreVendaTerminal(), dtVIT_HRPRODUCAOINI);
}

bool TmdBalcao::InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde,
                            int VIT_NUMLANCTOPRINCIPAL, const QString &VIT_VOOBRIGATORIA, const QString &imagem,
                            Currency PDE_VALOR, int idioma, const QString &ps_ResgQuirm)
{
    const QString descricaoTela = sPRO_DESCRICAO;
    QString descricaoAA;
    if (ModoVenda == QLatin1String("AA")) {
        sPRO_DESCRICAO = MDVenda->DescricaoResumidaProduto(CodigoProduto, true);
        // The customer reads the item in the kiosk's language.
        descricaoAA = idioma == 1 ? sPRO_DESCRICAO : MDVenda->RetornaDescricaoProdutoAA(iPRO_CODIGO, idioma);
    }
    QString VIT_CF = QStringLiteral("N");
    int numero = iVIT_NUMLANCTO;
    const bool preVenda = PreVendaTerminal();
    if (preVenda ? (iPRV_CONTROLE <= 0 || iPRV_CTRLALEAT <= 0) : (iVEN_CONTROLE <= 0 || iVBA_CTRLALEAT <= 0)) {
        sPRO_DESCRICAO = descricaoTela;
        return false;
    }
    const Currency subtotal = total2(Qtde, vPNI_VALOR);
    int numeroF = subtotal > Currency() ? iVIT_NUMLANCTOF : 0;
    const QTime hora = QTime::currentTime();

    if (VendaFiscal(ModoVenda) && subtotal > Currency()) {
        // The short description of the product just looked up is at hand; another one is read.
        const bool consultado = m_descResumidaDe > 0 && CodigoProduto.trimmed() == QString::number(m_descResumidaDe);
        const QString resumida = !consultado                  ? MDVenda->DescricaoResumidaProduto(CodigoProduto, false)
                                 : sPRO_DESCRESUMIDA.isEmpty() ? descricaoTela.trimmed()
                                                               : sPRO_DESCRESUMIDA;
        if (!resumida.isEmpty())
            sPRO_DESCRICAO = sPNI_DESCRICAO.isEmpty() ? resumida : resumida + QStringLiteral(" / ") + sPNI_DESCRICAO;
        VIT_CF = QStringLiteral("S");
        const ClientDataSet &v = MDVenda->cdsVenda;
        // The intent first: without it the printer is not driven (the writer told the operator).
        const bool registrado = MDJournal->GravarControlepOperacaoItem(
            {.Etapa = 1, .VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString(),
             .LOJ_CODIGO = int(v.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
             .CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
             .VEN_CONTROLE = int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
             .VEN_TIPOVENDA = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()), .VIT_NUMLANCTO = numero,
             .VIT_NUMLANCTOF = numeroF, .VIT_HORA = hora, .PRO_CODIGO = iPRO_CODIGO, .PNI_NIVEL = iPNI_NIVEL,
             .VIT_VLRUNIT = vPNI_VALOR, .VIT_VLRPO = vPNI_VALORPO, .VIT_QTDE = Qtde, .VIT_OBSERVACAO = sVIT_OBSERVACAO,
             .DPI_CODIGO = iDPI_CODIGO, .VIT_TRP = iVIT_TRP, .TipoVendaSite = MDVenda->ObterTipoVendaSite(1, 0),
             .VIT_ALIQUOTA = sALI_FISCAL, .VIT_CF = VIT_CF, .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL,
             .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA});
        if (!registrado) {
            sPRO_DESCRICAO = descricaoTela;
            return false;
        }
        PontoQueda::Marcar("balcao.item.intencao");
        const QString tipoQtde = MDIdentity->sECFTipoQtde.isEmpty() ? QStringLiteral("F") : MDIdentity->sECFTipoQtde;
        // A product without a bar code (a combo, a product just registered) goes with its own code:
        // the coupon's item code is never empty.
        if (!Untecf::RegistrarItem({.Modelo = MDIdentity->iECF, .Codigo = ComposicaoComum::codigoFiscal(sPRO_CODBARRA, iPRO_CODIGO),
                                    .Descricao = TMDFiscal::CestNCMDescProd(iPRO_CODIGO) + sPRO_DESCRICAO,
                                    .Aliquota = sALI_FISCAL, .TipoQtde = tipoQtde,
                                    .Qtde = Qtde.format(Untfuncoes::MascaraQTDE()),
                                    .VlrUnit = vPNI_VALOR.format(QStringLiteral("#####0.00")), .Unidade = sPRO_UNIDADE,
                                    .NumItem = numeroF})) {
            sPRO_DESCRICAO = descricaoTela;
            return false;
        }
        PontoQueda::Marcar("balcao.item.impresso");
    }

    if (!preVenda) {
        const VendaItemInserido item = MDVenda->InserirVendaItem(
            {.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = iVEN_CONTROLE, .VIT_NUMLANCTO = numero,
             .VIT_NUMLANCTOF = numeroF, .VIT_HORA = hora, .PRO_CODIGO = iPRO_CODIGO, .PRO_CODBARRA = sPRO_CODBARRA,
             .PNI_NIVEL = iPNI_NIVEL, .PRO_DESCRICAO = sPRO_DESCRICAO, .PNI_DESCRICAO = sPNI_DESCRICAO,
             .PRO_DESCRICAOAA = descricaoAA, .PRO_UNIDADE = sPRO_UNIDADE, .PRO_IMAGEM = imagem,
             .VIT_VLRUNIT = vPNI_VALOR, .VIT_VLRPO = vPNI_VALORPO, .PDE_VALOR = PDE_VALOR, .VIT_QTDE = Qtde,
             .VIT_OBSERVACAO = sVIT_OBSERVACAO, .DPI_CODIGO = iDPI_CODIGO, .VIT_TRP = iVIT_TRP,
             .VIT_COMPOSTO = iVIT_COMPOSTO, .VIT_COMPOSTOPRINCIPAL = sVIT_COMPOSTOPRINCIPAL,
             .VIT_COMPOSTOTIPO = sVIT_COMPOSTOTIPO, .COP_CODIGO = iCOP_CODIGO,
             .TipoVendaSite = MDVenda->ObterTipoVendaSite(1, 0), .VIT_ALIQUOTA = sALI_FISCAL, .VIT_CF = VIT_CF,
             .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL, .PRO_BALANCA = bPRO_BALANCA,
             .PRO_QTDEFRACIONADA = bPRO_QTDEFRACIONADA, .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA,
             .PRP_CODIGO = iPRP_CODIGO, .PPI_SEQ = iPPI_SEQ, .ps_DesmVO = us_DesmVO, .ps_ResgQuirm = ps_ResgQuirm});
        numero = item.VIT_NUMLANCTO;
        numeroF = item.VIT_NUMLANCTOF;
        if (!item) {
            sPRO_DESCRICAO = descricaoTela;
            return false;
        }
        if (MDVenda->AplicarVenda() == 0) {
            MDDatabase->ConfirmarTransacaoPermanecerAberta(1);
            PontoQueda::Marcar("balcao.item.gravado");
            // The item is stored: its registration needs no recovery any more.
            if (VIT_CF == QLatin1String("S"))
                MDJournal->ExcluirControleOperacao();
        }
    } else {
        const PreVendaItemInserido inserido = TMDPreVenda::instancia().InserirPreVendaItem(
            {.CAI_DATA = MDIdentity->dCAI_DATA, .PRV_CONTROLE = iPRV_CONTROLE, .PVI_NUMLANCTO = numero,
             .PRO_CODIGO = iPRO_CODIGO, .PRO_CODBARRA = sPRO_CODBARRA, .PNI_NIVEL = iPNI_NIVEL,
             .PRO_DESCRICAO = sPRO_DESCRICAO, .PNI_DESCRICAO = sPNI_DESCRICAO,
             .PRO_UNIDADE = sPRO_UNIDADE, .PRO_IMAGEM = imagem, .PVI_VALOR = vPNI_VALOR,
             .PVI_VALORPO = vPNI_VALORPO, .PVI_QTDE = Qtde, .PVI_OBSERVACAO = sVIT_OBSERVACAO,
             .DPI_CODIGO = iDPI_CODIGO, .PVI_TRP = iVIT_TRP,
             .PVI_COMPOSTO = iVIT_COMPOSTO, .PVI_COMPOSTOPRINCIPAL = sVIT_COMPOSTOPRINCIPAL, .PVI_COMPOSTOTIPO = sVIT_COMPOSTOTIPO,
             .PVI_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL, .PVI_VOOBRIGATORIA = VIT_VOOBRIGATORIA,
             .PRP_CODIGO = iPRP_CODIGO, .PPI_SEQ = iPPI_SEQ});
        if (!inserido) {
            sPRO_DESCRICAO = descricaoTela;
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O item não foi incluído na pré-venda."));
            return false;
        }
        numero = inserido.PVI_NUMLANCTO;
    }

    vTotBruto += subtotal;
    const QString descricaoItem = sPRO_DESCRICAO;
    sPRO_DESCRICAO = descricaoTela;
    if (ModoVenda == QLatin1String("D")) {
        lbSubtotal = ValorTela(subtotal);
        lbVlrTotal = ValorTela(vTotBruto);
        Untfuncoes::TXTRegItem(memCupom, {.sNumItem = QString::number(numero), .sCodigo = sPRO_CODBARRA,
                                          .sObservacao = sVIT_OBSERVACAO, .VlrUnit = vPNI_VALOR, .Qtde = Qtde,
                                          .sUnidade = sPRO_UNIDADE, .sNivelDescricao = sPNI_DESCRICAO,
                                          .sDescricao = descricaoItem});
    } else if (ModoVenda == QLatin1String("TS") || ModoVenda == QLatin1String("AA")) {
        lbVlrTotal = ValorTela(vTotBruto);
        Untfuncoes::TXTCdsRegItem(cdsCupom, {.VIT_NUMLANCTO = numero, .sCodBarra = sPRO_CODBARRA,
                                             .sDescricao = descricaoItem, .sNivelDescricao = sPNI_DESCRICAO,
                                             .sUnidade = sPRO_UNIDADE, .Qtde = Qtde, .VlrUnit = vPNI_VALOR,
                                             .sObservacao = sVIT_OBSERVACAO, .iNumLanctoPrincipal = gi_NumLancPrinAux,
                                             .iSequenciaVO = gi_SequVOAux, .iProdutoVO = gi_CodiProdVOAux,
                                             .bGrupoObrigatorio = gb_GrupObrig});
    }
    Untfuncoes::Display(descricaoItem, Qtde.format(Untfuncoes::MascaraQTDE()).trimmed() + QStringLiteral(" x ")
                                           + vPNI_VALOR.format(QStringLiteral("###,###0.00")).trimmed()
                                           + QStringLiteral(" = ") + subtotal.format(QStringLiteral("###,###0.00")).trimmed());
    iVIT_NUMLANCTO = numero + 1;
    if (subtotal > Currency())
        iVIT_NUMLANCTOF = numeroF + 1;
    sVIT_OBSERVACAO.clear();
    return true;
}

bool TmdBalcao::LanctoItemProgFidelidade(const QString &ps_ModoVenda, const QList<QPair<int, int>> *p_ProdsResg)
{
    // A launch that holds the input already (the kiosk's, whose sale this opens) keeps it held.
    const bool bloqueado = MDInput->TecladoMouseBloqueado();
    MDInput->BloquearTecladoMouse();
    struct Liberar
    {
        bool manter;
        ~Liberar()
        {
            if (!manter)
                MDInput->DesbloquearTecladoMouse();
        }
    } liberar{bloqueado};
    const Ganchos &g = ganchos();
    const bool quiosque = ps_ModoVenda == QLatin1String("AA");
    const QList<int> cupons = p_ProdsResg ? QList<int>()
                                          : chamarOuAvisar(g.ProdutosCupons, {ProgramaFidelidadeAtivo(*MDStore), kCuponsPromocionais},
                                                           ps_ModoVenda)
                                                .value_or(QList<int>());
    // A list, even empty, opens the sale: the loyalty identification marks the sale it opened.
    if (!bVendaAberta && (p_ProdsResg || !cupons.isEmpty())) {
        m_cuponsDaAbertura = false;
        if (!NovaVenda(ps_ModoVenda, false))
            return false;
        // The opening launched the typed coupons' products and took the coupons: not again.
        if (!p_ProdsResg && m_cuponsDaAbertura)
            return true;
    }
    // The kiosk's launch is told once when the kiosk screen is not there to do it (the counter's
    // self-service screen works in the kiosk's mode too): its products are not launched.
    bool semQuiosqueAvisado = false;
    auto lancarUm = [&](int produto, Currency qtde, const QString &resgate) {
        if (produto == 0)
            return true;
        // The product's group paints the launch (the sub-product picker's tiles of the product
        // and of its guided steps' products); a product in no group takes the neutral pair.
        const FidelidadeVenda::CoresProduto cores = FidelidadeVenda::CoresDoProduto(produto, tvBalcao, quiosque);
        const QString &corFundo = cores.CorFundo, &corFundo2 = cores.CorFundo2;
        if (quiosque) {
            // The kiosk screen's launch looks the product up and checks it itself, in the
            // customer's language (one unit, as a tile's touch).
            if (!aoLancarItemQuiosque) {
                if (!semQuiosqueAvisado)
                    avisarGanchoVazio(aoLancarItemQuiosque, {true, QStringLiteral("O lançamento pela tela do quiosque")});
                semQuiosqueAvisado = true;
                return false;
            }
            return aoLancarItemQuiosque(produto, corFundo, corFundo2);
        }
        if (chamarOuAvisar(g.ComposicaoAutomatica, kComposicaoAutomatica, produto, ps_ModoVenda).value_or(-1) >= 0)
            return false;
        Currency q = qtde;
        return CarregarProduto(QString::number(produto), ps_ModoVenda, q, 0, corFundo, corFundo2)
               && LanctoItem(iPRO_CODIGO, ps_ModoVenda, q, corFundo, corFundo2, {}, resgate);
    };
    bool resultado = false;
    if (p_ProdsResg) {
        for (const auto &p : *p_ProdsResg)
            lancarUm(p.first, Currency::fromRaw(qint64(p.second) * (Currency::Scale / 1000)), QStringLiteral("S"));
        return false;
    }
    // A coupon whose option product fails to launch does not go into the sale.
    QList<int> recusados;
    for (int i = 0; i < cupons.size(); ++i) {
        if (!lancarUm(cupons[i], Currency(1), QStringLiteral("N")))
            recusados << i;
        resultado = true;
    }
    // Coupons whose products were launched and cannot be moved into the sale are no success.
    if (resultado && !chamarOuAvisar(g.TransferirCupons, {true, kCuponsPromocionais}, bVendaAberta, recusados))
        resultado = false;
    return resultado;
}
