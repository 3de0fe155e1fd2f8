#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/manual/TmdManual.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/manual/RegrasManual.h"
#include "sale/model/FidelidadeVenda.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <memory>

TmdManual *mdManual = nullptr;

namespace {
std::unique_ptr<TmdManual> s_modulo;

bool teclado(const QString &m) { return m == QLatin1String("D"); }
bool touch(const QString &m) { return m == QLatin1String("TS"); }
} // namespace

MENDRO_REGISTRO_GANCHOS(TmdManual::Ganchos)

TmdManual::Ganchos &TmdManual::ganchos()
{
    return Ganchos::instancia();
}

TmdManual::TmdManual()
{
    Untfuncoes::CriarListaCupom(cdsCupom);
}

TmdManual::~TmdManual()
{
    if (mdManual == this)
        mdManual = nullptr;
}

TmdManual *TmdManual::instancia()
{
    return mdManual;
}

TmdManual &TmdManual::criar()
{
    if (!mdManual) {
        s_modulo = std::make_unique<TmdManual>();
        mdManual = s_modulo.get();
    }
    return *mdManual;
}

void TmdManual::liberar()
{
    s_modulo.reset();
    mdManual = nullptr;
}

QString TmdManual::ValorTela(Currency v)
{
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,###,##0.00"));
}

void TmdManual::atualizarTela(const QString &ModoVenda)
{
    if (aoAtualizarTela)
        aoAtualizarTela(ModoVenda);
}

// ---- Opening.

bool TmdManual::NovaVenda(const QString &ModoVenda, const QDate &DataEmissao)
{
    dVMA_DTEMISSAO = DataEmissao;
    if (bVendaAberta)
        return false;
    iVEN_CONTROLE = MDVenda->InserirVenda({.TipoVenda = quint8(tvManual),
                                           .TipoVendaSite = MDVenda->ObterTipoVendaSite(tvManual, TipoVenda),
                                           .TipoDocumento = iDOI_CODIGO,
                                           .VEN_CF = QStringLiteral("N"),
                                           .VEN_NUMSERIE = sVEN_NUMSERIE,
                                           .VEN_COO = sVEN_COO,
                                           .DOC_DOCUMENTO = sDOC_DOCUMENTO,
                                           .VEN_NOMECLI = sVEN_NOMECLI,
                                           .VEN_ENDERECOCLI = sVEN_ENDERECOCLI,
                                           .VEN_DOTZID = sVEN_DOTZID});
    if (iVEN_CONTROLE <= 0) {
        InicializarVenda(ModoVenda);
        return false;
    }
    if (!InserirVdManual(iVEN_CONTROLE)) {
        desfazerAbertura();
        InicializarVenda(ModoVenda);
        return false;
    }
    iVMA_CTRLALEAT = iVEN_CONTROLE;
    if (teclado(ModoVenda))
        Untfuncoes::TXTAbrirCupom(memCupom);
    else if (touch(ModoVenda))
        lbNF = QString::number(iVMA_NUMERO) + QLatin1Char(' ') + sVMA_SERIE + QLatin1Char(' ') + sVMA_SUBSERIE;
    bVendaAberta = true;
    (void)MDVenda->InicVariRestProd(); // false only says the sale's start time was taken already
    atualizarTela(ModoVenda);
    // The coupons typed before the note opened bring their products in.
    const Recurso cupons{ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O programa de cupons promocionais")};
    if (chamarOuAvisar(ganchos().UtilizaProgramaFidelidade, cupons, 5, false).value_or(false))
        (void)LanctoItemProgFidelidade(ModoVenda); // each launch shows its own refusal
    return true;
}

bool TmdManual::LanctoItemProgFidelidade(const QString &ModoVenda)
{
    const Recurso cupons{ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("Os cupons promocionais")};
    const QList<int> produtos = chamarOuAvisar(ganchos().ProdutosCupons, cupons).value_or(QList<int>());
    if (produtos.isEmpty())
        return false;
    if (!bVendaAberta && !NovaVenda(ModoVenda, dVMA_DTEMISSAO))
        return false;
    MDInput->BloquearTecladoMouse();
    struct Liberar
    {
        ~Liberar() { MDInput->DesbloquearTecladoMouse(); }
    } liberar;
    for (int produto : produtos) {
        if (produto == 0)
            continue;
        Currency q(1);
        if (Untfuncoes::VerificarChamadaComposicao(produto)) {
            (void)LanctoItem(q, produto, ModoVenda, q); // launches through the composition
            continue;
        }
        const FidelidadeVenda::CoresProduto cores = FidelidadeVenda::CoresDoProduto(produto, tvManual);
        if (CarregarProduto(QString::number(produto), ModoVenda, q, 0, cores.CorFundo, cores.CorFundo2))
            (void)LanctoItem(q, iPRO_CODIGO, ModoVenda, Currency(1)); // a refusal was told
    }
    (void)chamarOuAvisar(ganchos().TransferirCupons, {true, QStringLiteral("Os cupons promocionais")}, bVendaAberta, iVEN_CONTROLE);
    atualizarTela(ModoVenda);
    return true;
}

// The opened sale leaves the record set and the note's row lock goes with the main transaction.
void TmdManual::desfazerAbertura()
{
    MDVenda->CancelarAlteracoesVenda();
    MDVenda->FecharVenda();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
}

bool TmdManual::InserirVdManual(int VEN_CONTROLE)
{
    if (VEN_CONTROLE < 1)
        return false;
    ClientDataSet &m = MDVenda->cdsVendaManual;
    m.Append();
    m.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity->iLojaPadrao);
    m.setValue(QStringLiteral("CAI_DATA"), MDIdentity->dCAI_DATA);
    m.setValue(QStringLiteral("VEN_CONTROLE"), VEN_CONTROLE);
    m.setValue(QStringLiteral("VMA_DTEMISSAO"), dVMA_DTEMISSAO.isValid() ? SqlValue(dVMA_DTEMISSAO) : SqlValue());
    m.setValue(QStringLiteral("VMA_NUMERO"), iVMA_NUMERO);
    m.setValue(QStringLiteral("VMA_SERIE"), sVMA_SERIE);
    m.setValue(QStringLiteral("VMA_SUBSERIE"), sVMA_SUBSERIE);
    m.setValue(QStringLiteral("VMA_TIPOVENDA"), TipoVenda);
    m.Post();
    // The note is held in the main transaction until the sale is stored or dropped: a note that
    // another terminal stored meanwhile, or is storing now, cannot be opened here.
    const SqlParams chave{{"LOJ", MDIdentity->iLojaPadrao}, {"NRO", iVMA_NUMERO}, {"SERIE", sVMA_SERIE}, {"SUB", sVMA_SUBSERIE}};
    if (!MDDatabase->TravaRegistro(QStringLiteral("VENDAMANUAL"), QStringLiteral("VMA_NUMERO   = VMA_NUMERO"),
                                   QStringLiteral("LOJ_CODIGO = :LOJ AND VMA_NUMERO = :NRO AND VMA_SERIE = :SERIE AND "
                                                  "COALESCE(VMA_SUBSERIE, '') = :SUB"),
                                   true, TMDDatabase::ibtPrincipal, chave)) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return false;
    }
    // A note already stored is refused before the opening; one stored meanwhile by another
    // terminal names that terminal.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 V.PDV_CODIGO FROM VENDAMANUAL M JOIN VENDA V ON V.LOJ_CODIGO = "
                                             "M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA AND V.VEN_CONTROLE = M.VEN_CONTROLE "
                                             "WHERE M.LOJ_CODIGO = :LOJ AND M.VMA_NUMERO = :NRO AND M.VMA_SERIE = :SERIE AND "
                                             "COALESCE(M.VMA_SUBSERIE, '') = :SUB"),
                              ds, TMDDatabase::ibtPrincipal, chave)
        != TMDDatabase::rsOk) {
        // No terminal known to hold the note: the operator is told the note was not taken.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a inclusão da nota fiscal."));
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    if (!ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Essa NF está sendo lançada pelo PDV ")
                                           + QString::number(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger())
                                           + QLatin1Char('.'));
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    escreverConsumidor();
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_NUMSERIE"), sVEN_NUMSERIE.isEmpty() ? SqlValue() : SqlValue(sVEN_NUMSERIE));
    v.setValue(QStringLiteral("VEN_COO"), sVEN_COO.isEmpty() ? SqlValue() : SqlValue(sVEN_COO));
    v.Post();
    return true;
}

void TmdManual::escreverConsumidor()
{
    ClientDataSet &v = MDVenda->cdsVenda;
    if (!v.Active() || v.IsEmpty())
        return;
    if (sDOC_DOCUMENTO.isEmpty() && sVEN_NOMECLI.isEmpty() && sVEN_ENDERECOCLI.isEmpty())
        return;
    v.Edit();
    if (!sDOC_DOCUMENTO.isEmpty()) {
        iDOC_CODIGO = MDVenda->ConsultarDocumentoCliente(iDOI_CODIGO, sDOC_DOCUMENTO);
        v.setValue(QStringLiteral("DOC_CODIGO"), iDOC_CODIGO > 0 ? SqlValue(iDOC_CODIGO) : SqlValue());
        v.setValue(QStringLiteral("DOI_CODIGO"), iDOI_CODIGO > 0 ? SqlValue(iDOI_CODIGO) : SqlValue());
        v.setValue(QStringLiteral("DOC_DOCUMENTO"), sDOC_DOCUMENTO);
    }
    if (!sVEN_NOMECLI.isEmpty())
        v.setValue(QStringLiteral("VEN_NOMECLI"), sVEN_NOMECLI);
    if (!sVEN_ENDERECOCLI.isEmpty())
        v.setValue(QStringLiteral("VEN_ENDERECOCLI"), sVEN_ENDERECOCLI);
    v.Post();
}

void TmdManual::AlterarConsumidor(int DOI_CODIGO, const QString &Documento, const QString &Nome, const QString &Endereco)
{
    iDOI_CODIGO = DOI_CODIGO;
    sDOC_DOCUMENTO = Documento.trimmed();
    sVEN_NOMECLI = Nome.trimmed();
    sVEN_ENDERECOCLI = Endereco.trimmed();
    if (!bVendaAberta)
        return;
    bVendaAlterada = true;
    escreverConsumidor();
}

void TmdManual::AlterarDotz(const QString &Numero)
{
    sVEN_DOTZID = Numero.trimmed();
    ClientDataSet &v = MDVenda->cdsVenda;
    if (!bVendaAberta || !v.Active() || v.IsEmpty())
        return;
    bVendaAlterada = true;
    v.Edit();
    v.setValue(QStringLiteral("VEN_DOTZID"), sVEN_DOTZID.isEmpty() ? SqlValue() : SqlValue(sVEN_DOTZID));
    v.Post();
}

void TmdManual::InicializarVenda(const QString &ModoVenda)
{
    iVEN_CONTROLE = iVMA_CTRLALEAT = 0;
    MDVenda->RevogarPesoManual();
    iVIT_NUMLANCTO = iVIT_NUMLANCTOF = 1;
    vTotBruto = vVEN_VLRDESCTO = vVMA_ACRESCIMO = Currency();
    bVendaAberta = bVendaAlterada = false;
    iVMA_NUMERO = 0;
    sVMA_SERIE.clear();
    sVMA_SUBSERIE.clear();
    TipoVenda = 0;
    sVEN_SITUACAO.clear();
    sVEN_NUMSERIE.clear();
    sVEN_COO.clear();
    iDOC_CODIGO = iDOI_CODIGO = 0;
    sDOC_DOCUMENTO.clear();
    sVEN_NOMECLI.clear();
    sVEN_ENDERECOCLI.clear();
    sVEN_DOTZID.clear();
    iPRO_CODIGO = iPRO_CODIGOPRINCIPAL = iPNI_NIVEL = iDPI_CODIGO = iVIT_TRP = iPRP_CODIGO = iPPI_SEQ = 0;
    sPRO_CODBARRA.clear();
    sPRO_DESCRICAO.clear();
    sPNI_DESCRICAO.clear();
    sPRO_UNIDADE.clear();
    sPRO_IMAGEM.clear();
    vPNI_VALOR = vPNI_VALORPO = Currency();
    bPRO_BALANCA = bPRO_QTDEFRACIONADA = bPRO_ACOMPANHAMENTO = false;
    sALI_FISCAL.clear();
    sVIT_OBSERVACAO.clear();
    us_DesmVO.clear();
    dtVIT_HRPRODUCAOINI = QDateTime();
    MDVenda->VO.Limpar();
    dVMA_DTEMISSAO = MDIdentity->dCAI_DATA;
    lbNF.clear();
    lbSubtotal = lbVlrTotal = ValorTela(Currency());
    rQtdeAux = Currency(1);
    if (teclado(ModoVenda))
        memCupom.clear();
    else if (touch(ModoVenda))
        Untfuncoes::CriarListaCupom(cdsCupom);
    atualizarTela(ModoVenda);
}

// ---- Items.

bool TmdManual::CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL, const QString &CorDe,
                                const QString &CorAte)
{
    const std::optional<ProdutoConsultado> produto =
        MDVenda->ConsProduto({.PRO_CODIGO = Codigo, .PNI_NIVEL = PNI_NIVEL, .sTipoTelaVenda = ModoVenda,
                              .TipoVenda = tvManual, .TipoVendaManual = TTipoVenda(TipoVenda), .CorDe = CorDe, .CorAte = CorAte});
    if (!produto)
        return false;
    const ProdutoConsultado &p = *produto;
    const bool etiqueta = p.CodBarra && p.Qtde > Currency();
    if (etiqueta)
        Qtde = p.Qtde;
    // The note's launch rules: the electronic invoice's product check, the accompaniment refused;
    // the scale is the screen's once the product is shown, and the tax code below is a proposal.
    RegrasLancamento regras = RegrasDoCaminho(CaminhoLancamento::Manual);
    regras.Balanca = false;
    if (!AplicarRegrasLancamento(ModuloAtual(), regras,
                                 {.PRO_CODIGO = p.iPRO_CODIGO, .PRO_ACOMPANHAMENTO = p.PRO_ACOMPANHAMENTO,
                                  .PRO_BALANCA = p.PRO_BALANCA, .PegarPesoBalanca = p.PegarPesoBalanca},
                                 RecursosLancamentoVenda()))
        return false; // told
    iPRO_CODIGO = p.iPRO_CODIGO;
    iPRO_CODIGOPRINCIPAL = p.PRO_CODIGOPRODUTOPRINCIPAL;
    iPNI_NIVEL = p.PNI_NIVEL;
    sPRO_DESCRICAO = p.PRO_DESCRICAO;
    sPNI_DESCRICAO = p.PNI_DESCRICAO;
    sPRO_UNIDADE = p.PRO_UNIDADE;
    sPRO_IMAGEM = p.PRO_IMAGEM;
    sPRO_CODBARRA = p.PRO_CODBARRA;
    vPNI_VALOR = p.PNI_VALOR;
    vPNI_VALORPO = p.PNI_VALORPO;
    iDPI_CODIGO = p.DPI_CODIGO;
    iVIT_TRP = p.TRP_CODIGO;
    iPRP_CODIGO = p.PRP_CODIGO;
    iPPI_SEQ = p.PPI_SEQ;
    us_DesmVO = p.PRO_IMPRDEPTODESMEMBRARVO;
    bPRO_BALANCA = p.PRO_BALANCA;
    bPRO_QTDEFRACIONADA = p.PRO_QTDEFRACIONADA;
    bPRO_ACOMPANHAMENTO = p.PRO_ACOMPANHAMENTO;
    bEtiqueta = etiqueta;
    bPegarPesoBalanca = bPRO_BALANCA && !etiqueta;
    sVIT_OBSERVACAO.clear();
    // The product's registered rate is only the proposal: the paper note's rate is typed.
    QString aliquota, motivo;
    sALI_FISCAL = TMDFiscal::BuscaAliquota(p.iPRO_CODIGO, aliquota, motivo, false) ? aliquota : QString();
    return true;
}

bool TmdManual::LanctoItem(Currency &rQtde, int PRO_CODIGO, const QString &ModoVenda, Currency fQtde)
{
    if (!bVendaAberta && !NovaVenda(ModoVenda, dVMA_DTEMISSAO))
        return false;
    if (Untfuncoes::VerificarChamadaComposicao(PRO_CODIGO)) {
        if (chamarOuAvisar(ganchos().ComposicaoAutomatica, {true, QStringLiteral("A composição automática")}, PRO_CODIGO,
                           ModoVenda)
                .value_or(false)) {
            bVendaAlterada = true;
            VerificarCombos();
        }
        atualizarTela(ModoVenda);
        return false; // the composition launched its own items
    }
    iPRO_CODIGO = PRO_CODIGO;
    if (!InserirItem(ModoVenda, fQtde))
        return false;
    rQtde = Currency(1);
    rQtdeAux = Currency(1);
    iPNI_NIVEL = 0;
    ClientDataSet *lista = touch(ModoVenda) ? &cdsCupom : nullptr;
    bool resultado = MDVenda->LancarObservacao(QString::number(PRO_CODIGO), ModoVenda, false, lista);
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH")) && !ExecutarVendaGuiada(ModoVenda, PRO_CODIGO, fQtde))
        resultado = false;
    VerificarCombos();
    atualizarTela(ModoVenda);
    return resultado;
}

bool TmdManual::ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, Currency Qtde, int VIT_NUMLANCTOPRINCIPAL)
{
    if (touch(ModoVenda) && !cdsCupom.Active())
        Untfuncoes::CriarListaCupom(cdsCupom);
    ModoVendaVO m;
    m.TipoVenda = tvManual;
    m.TipoVendaManual = TipoVenda;
    m.sModoVenda = ModoVenda;
    m.bSistemaECF = false;
    m.cdsCupomVenda = touch(ModoVenda) ? &cdsCupom : nullptr;
    m.memCupomVenda = touch(ModoVenda) ? nullptr : &memCupom;
    // A step's product is looked up for the note's kind and its rate confirmed like any item's.
    m.InserirItem = [this, ModoVenda](int produto, Currency qtde, int principal, const QString &obrigatoria, int, int) {
        const QString codigo = QString::number(produto);
        Currency etiqueta = qtde;
        if (!CarregarProduto(codigo, ModoVenda, etiqueta))
            return InsercaoVO::Recusado;
        QString aliquota = sALI_FISCAL;
        if (!chamarOuAvisar(ganchos().ConfirmarAliquota, {true, QStringLiteral("A confirmação da alíquota")}, aliquota,
                            sPRO_DESCRICAO, sPRO_UNIDADE)
                 .value_or(false)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Alíquota Inválida."));
            return InsercaoVO::Recusado;
        }
        sALI_FISCAL = aliquota;
        if (!InserirItem(ModoVenda, qtde, principal, obrigatoria))
            return InsercaoVO::Falhou;
        // A refused observation was told; the item stays launched.
        (void)MDVenda->LancarObservacao(codigo, ModoVenda, false, touch(ModoVenda) ? &cdsCupom : nullptr);
        return InsercaoVO::Inserido;
    };
    m.AtualizarTotal = [this] { RecalcularTotal(); };
    // A step's product that composes by itself opens the mode's composition.
    if (ganchos().ComposicaoPasso)
        m.Compor = [ModoVenda](int produto, bool obrigatorio, int principal, Currency &qtde) {
            return ganchos().ComposicaoPasso(produto, ModoVenda, obrigatorio, principal, qtde);
        };
    // The main item of the steps: the one named, else the one just inserted.
    const bool guiada = VendaOrientada::ExecutarVendaOrientada(
        m, PRO_CODIGO, VIT_NUMLANCTOPRINCIPAL > 0 ? VIT_NUMLANCTOPRINCIPAL : iVIT_NUMLANCTO - 1, Qtde);
    m.AtualizarTotal();
    return guiada;
}

bool TmdManual::InserirItem(const QString &ModoVenda, Currency Qtde, int VIT_NUMLANCTOPRINCIPAL, const QString &VIT_VOOBRIGATORIA)
{
    if (!bVendaAberta || iVEN_CONTROLE < 1)
        return false;
    const Currency subtotal = Untfuncoes::ArredondarProduto({Qtde, vPNI_VALOR}, 2);
    const int numeroF = subtotal > Currency() ? iVIT_NUMLANCTOF : 0;
    const VendaItemInserido item = MDVenda->InserirVendaItem(
        {.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = iVEN_CONTROLE, .VIT_NUMLANCTO = iVIT_NUMLANCTO,
         .VIT_NUMLANCTOF = numeroF, .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = iPRO_CODIGO,
         .PRO_CODBARRA = sPRO_CODBARRA, .PNI_NIVEL = iPNI_NIVEL, .PRO_DESCRICAO = sPRO_DESCRICAO,
         .PNI_DESCRICAO = sPNI_DESCRICAO, .PRO_UNIDADE = sPRO_UNIDADE, .VIT_VLRUNIT = vPNI_VALOR,
         .VIT_VLRPO = vPNI_VALORPO, .PDE_VALOR = Currency(), .VIT_QTDE = Qtde, .VIT_OBSERVACAO = sVIT_OBSERVACAO,
         .DPI_CODIGO = iDPI_CODIGO, .VIT_TRP = iVIT_TRP, .COP_CODIGO = -1,
         .TipoVendaSite = MDVenda->ObterTipoVendaSite(tvManual, TipoVenda), .VIT_ALIQUOTA = sALI_FISCAL,
         .VIT_CF = QStringLiteral("N"), .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL, .PRO_BALANCA = bPRO_BALANCA,
         .PRO_QTDEFRACIONADA = bPRO_QTDEFRACIONADA, .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA, .PRP_CODIGO = iPRP_CODIGO,
         .PPI_SEQ = iPPI_SEQ, .ps_DesmVO = us_DesmVO});
    if (!item)
        return false;
    bVendaAlterada = true;
    vTotBruto += subtotal;
    if (teclado(ModoVenda)) {
        lbSubtotal = ValorTela(subtotal);
        Untfuncoes::TXTRegItem(memCupom, {.sNumItem = QString::number(item.VIT_NUMLANCTO), .sCodigo = sPRO_CODBARRA,
                                          .sObservacao = sVIT_OBSERVACAO, .VlrUnit = vPNI_VALOR, .Qtde = Qtde,
                                          .sUnidade = sPRO_UNIDADE, .sNivelDescricao = sPNI_DESCRICAO,
                                          .sDescricao = sPRO_DESCRICAO});
    } else if (touch(ModoVenda)) {
        Untfuncoes::TXTCdsRegItem(cdsCupom, {.VIT_NUMLANCTO = item.VIT_NUMLANCTO, .sCodBarra = sPRO_CODBARRA,
                                             .sDescricao = sPRO_DESCRICAO, .sNivelDescricao = sPNI_DESCRICAO,
                                             .sUnidade = sPRO_UNIDADE, .Qtde = Qtde, .VlrUnit = vPNI_VALOR,
                                             .sObservacao = sVIT_OBSERVACAO});
    }
    lbVlrTotal = ValorTela(vTotBruto);
    Untfuncoes::Display(sPRO_DESCRICAO, Qtde.format(Untfuncoes::MascaraQTDE()).trimmed() + QStringLiteral(" x ")
                                            + vPNI_VALOR.format(QStringLiteral("###,###0.00")).trimmed() + QStringLiteral(" = ")
                                            + subtotal.format(QStringLiteral("###,###0.00")).trimmed());
    iVIT_NUMLANCTO = item.VIT_NUMLANCTO + 1;
    if (subtotal > Currency())
        iVIT_NUMLANCTOF = (item.VIT_NUMLANCTOF > 0 ? item.VIT_NUMLANCTOF : numeroF) + 1;
    sVIT_OBSERVACAO.clear();
    return true;
}

bool TmdManual::VendaPossuiItens()
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!bVendaAberta || !it.Active())
        return false;
    const int posicao = it.RecNo();
    bool possui = false;
    for (it.First(); !it.Eof() && !possui; it.Next())
        possui = it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("S");
    if (posicao > 0)
        it.setRecNo(posicao);
    return possui;
}

void TmdManual::MarcarItensExclusao(bool marcar)
{
    MarcasExclusao::MarcarTodos(cdsCupom, marcar);
}

bool TmdManual::ExcluirItensMarcados(const QString &ModoVenda)
{
    const QList<int> marcados = MarcasExclusao::Marcados(cdsCupom);
    bool excluiu = false;
    if (bVendaAberta) {
        ClientDataSet &it = MDVenda->cdsVendaItem;
        const QDateTime agora = QDateTime::currentDateTime();
        for (int numero : marcados) {
            if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero})
                || it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S"))
                continue;
            // Nothing was printed: the item goes before the note is closed.
            MDVenda->CancVendaItem(QString(), agora, QStringLiteral("A"), true);
            if (cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
                cdsCupom.Delete();
            excluiu = true;
        }
    }
    MarcarItensExclusao(false);
    if (excluiu) {
        bVendaAlterada = true;
        VerificarCombos();
    }
    RecalcularTotal();
    atualizarTela(ModoVenda);
    return excluiu;
}

void TmdManual::VerificarCombos()
{
    if (!bVendaAberta)
        return;
    AposLancamento(RegrasDoCaminho(CaminhoLancamento::Manual), RecursosLancamentoVenda());
    RecalcularTotal();
}

void TmdManual::RecalcularTotal()
{
    if (bVendaAberta)
        vTotBruto = MDVenda->TotalItem(iVEN_CONTROLE);
    lbVlrTotal = ValorTela(vTotBruto);
}

void TmdManual::RedesenharCupom(const QString &ModoVenda)
{
    if (!bVendaAberta)
        return;
    int numero = 1, numeroF = 1;
    if (touch(ModoVenda)) {
        MDVenda->TouchMostrarLanctos(iVEN_CONTROLE, cdsCupom, numero, numeroF);
    } else {
        memCupom.clear();
        Untfuncoes::TXTAbrirCupom(memCupom);
        MDVenda->MostrarLanctos(iVEN_CONTROLE, memCupom, numero, numeroF, false);
    }
    RecalcularTotal();
    atualizarTela(ModoVenda);
}

// ---- The note's kind.

void TmdManual::AtualizarTipoVendaSite()
{
    if (!bVendaAberta)
        return;
    const int site = MDVenda->ObterTipoVendaSite(tvManual, TipoVenda);
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_TIPOVENDASITE"), site);
    v.Post();
    ClientDataSet &it = MDVenda->cdsVendaItem;
    const int posicao = it.RecNo();
    for (it.First(); !it.Eof(); it.Next()) {
        it.Edit();
        it.setValue(QStringLiteral("VIT_TIPOVENDASITE"), site);
        it.Post();
    }
    if (posicao > 0)
        it.setRecNo(posicao);
}

void TmdManual::AlterarTipoVenda(int Tipo)
{
    if (Tipo < 1 || Tipo > 4 || Tipo == TipoVenda)
        return;
    TipoVenda = Tipo;
    if (!bVendaAberta)
        return;
    ClientDataSet &m = MDVenda->cdsVendaManual;
    if (m.Active() && !m.IsEmpty()) {
        m.Edit();
        m.setValue(QStringLiteral("VMA_TIPOVENDA"), Tipo);
        m.Post();
    }
    AtualizarTipoVendaSite();
    bVendaAlterada = true;
}

// ---- Look-ups.

bool TmdManual::ConsVendaManual(int NroOrdem, const QString &Serie, const QString &Subserie)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 M.VEN_CONTROLE FROM VENDAMANUAL M JOIN VENDA V ON V.LOJ_CODIGO = "
                                             "M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA AND V.VEN_CONTROLE = M.VEN_CONTROLE "
                                             "WHERE M.LOJ_CODIGO = :LOJ AND M.VMA_NUMERO = :NRO AND M.VMA_SERIE = :SERIE AND "
                                             "COALESCE(M.VMA_SUBSERIE, '') = :SUB"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"NRO", NroOrdem}, {"SERIE", Serie.trimmed()},
                               {"SUB", Subserie.trimmed()}})
        != TMDDatabase::rsOk)
        return false; // the database layer told the operator
    if (!ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nota já lançada. Não é possível alterá-la."));
        return false;
    }
    return true;
}

bool TmdManual::CupomVinculadoNF(const QString &VEN_NUMSERIE, const QString &VEN_COO, bool ExibirMensagemErro)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT M.VMA_NUMERO, M.CAI_DATA FROM VENDAMANUAL M JOIN VENDA V ON V.LOJ_CODIGO = "
                                             "M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA AND V.VEN_CONTROLE = M.VEN_CONTROLE "
                                             "WHERE M.LOJ_CODIGO = :LOJ AND V.VEN_NUMSERIE = :SERIE AND V.VEN_COO = :COO AND "
                                             "V.VEN_TIPOVENDA = 5 AND V.VEN_SITUACAO = 'F'"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"SERIE", VEN_NUMSERIE},
                               {"COO", Untfuncoes::StrZero(VEN_COO.trimmed(), 6)}})
        != TMDDatabase::rsOk)
        return true; // not known to be free: the database layer told the operator
    bool outra = false;
    for (ds->First(); !ds->Eof() && !outra; ds->Next())
        outra = !(ds->FieldByName(QStringLiteral("VMA_NUMERO")).asInteger() == iVMA_NUMERO
                  && ds->FieldByName(QStringLiteral("CAI_DATA")).asDate() == MDIdentity->dCAI_DATA);
    if (outra && ExibirMensagemErro)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cupom Fiscal já vinculado a outra Nota."));
    return outra;
}

bool TmdManual::VincularCupom(const QString &serie, const QString &coo, const QString &ModoVenda, const QDate &DataEmissao)
{
    sVEN_NUMSERIE = serie;
    sVEN_COO = coo;
    if (!bVendaAberta)
        return NovaVenda(ModoVenda, DataEmissao);
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_NUMSERIE"), serie);
    v.setValue(QStringLiteral("VEN_COO"), coo);
    v.Post();
    return true;
}
