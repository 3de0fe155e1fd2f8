/*
 * Runs the touch sale of manual notes, one note after another, on a single full-screen dialog. The
 * note itself lives in the mdManual data object; the screen keeps only the next quantity, the
 * deletion mode and the product-information switch, and redraws the rest from mdManual in
 * atualizarCupom. Touched tiles, typed codes and bar codes all end in lancarProduto, which settles
 * rate and quantity before the launch. Paying or cancelling a note leads to proximaNota, which
 * resets the data and asks for the next note's number; giving that up is what closes the screen.
 */
#include "sale/model/ProdutosTouch.h"
#include "sale/manual/ui/TfrmTouchVdManual.h"

#include "core/store/ProgramaFidelidade.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/finalize/ui/TfrmTouchManualDadosNota.h"
#include "sale/manual/TmdManual.h"
#include "sale/manual/ui/VendaManual.h"
#include "sale/manual/ui/TfrmTouchAliquota.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/manual/ui/TfrmTouchIdentificaCupom.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/Atalho.h"
#include "kit/Barras.h"
#include "printing/Untfuncoes_gaveta.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kModoTouch = QStringLiteral("TS");
}

void TfrmTouchVdManual::ExibirForm()
{
    // The data object has to exist before the screen, whose constructor already uses mdManual. The
    // inner block destroys the screen before liberar(), so its destructor can still detach the
    // callback from a live object.
    TmdManual &m = TmdManual::criar();
    {
        TfrmTouchVdManual tela;
        tela.setWindowState(Qt::WindowFullScreen); // as every sale screen, it takes the whole display
        m.sVEN_NUMSERIE.clear();
        // Set after the constructor has run InicializarVenda; AlterarDadosNota then offers this
        // date as the issue date.
        m.dVMA_DTEMISSAO = MDIdentity->dCAI_DATA;
        // Cancelling the first note's data means exec() is never called, and the function goes
        // straight on to release the data object.
        if (tela.AlterarDadosNota(false)) {
            tela.abrirCuponsAutomaticos();
            tela.exec();
        }
    }
    TmdManual::liberar();
}

// Builds the widgets first and touches the sale last: InicializarVenda may call back into
// atualizarCupom, which writes to the labels, the receipt model and the buttons, so all of them
// must exist by then.
TfrmTouchVdManual::TfrmTouchVdManual(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTouchVdManual"));
    setWindowTitle(QStringLiteral("NF. Manual"));
    setStyleSheet(QStringLiteral("QDialog#frmTouchVdManual { background: #EEF2F7; }"));
    setFocusPolicy(Qt::StrongFocus); // a digit typed on the screen opens the product-code box
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvManual, true, false, false);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);
    layout->addWidget(pnlTitulo);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(8, 8, 8, 8);
    meio->setSpacing(8);
    QVBoxLayout *v = nullptr;
    QWidget *pnl = PecasTouchVenda::painelCupom(this, v);
    lblTipoVenda = PecasTouchVenda::rotulo(pnl, QString(), "lblTipoVenda", 10, true);
    v->addWidget(lblTipoVenda);
    v->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Nota Fiscal"), nullptr, 9, false));
    lbNF = PecasTouchVenda::rotulo(pnl, QString(), "lbNF", 16, true);
    v->addWidget(lbNF);
    lblVEN_NOMECLI = PecasTouchVenda::rotulo(pnl, QString(), "lblVEN_NOMECLI", 9, false);
    lblVEN_CPFCNPJ = PecasTouchVenda::rotulo(pnl, QString(), "lblVEN_CPFCNPJ", 9, false);
    lblVEN_ENDERECOCLI = PecasTouchVenda::rotulo(pnl, QString(), "lblVEN_ENDERECOCLI", 9, false);
    v->addWidget(lblVEN_NOMECLI);
    v->addWidget(lblVEN_CPFCNPJ);
    v->addWidget(lblVEN_ENDERECOCLI);
    m_cupom = new PecasTouchVenda::ModeloCupom(this);
    const PecasTouchVenda::ListaItens l = PecasTouchVenda::listaItens(pnl, v, m_cupom, "SpeedButton7", "SpeedButton8");
    dbcgCupom = l.lista;
    lblQtde = l.lblQtde;
    auto *totais = new QHBoxLayout;
    totais->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Valor Total:"), nullptr, 10, true));
    lbVlrTotal = PecasTouchVenda::rotulo(pnl, QString(), "lbVlrTotal", 14, true);
    lbVlrTotal->setStyleSheet(QStringLiteral("color: #0B5D1E;"));
    totais->addWidget(lbVlrTotal, 1, Qt::AlignRight);
    v->addLayout(totais);
    connect(l.menos, &QPushButton::clicked, this, [this] {
        if (rQtde != Currency(1)) {
            rQtde = rQtde - Currency(1);
            mostrarQtde();
        }
    });
    connect(l.mais, &QPushButton::clicked, this, [this] {
        rQtde = rQtde + Currency(1);
        mostrarQtde();
    });
    connect(l.qtde, &QPushButton::clicked, this, [this] {
        // The dialog edits a copy, so a cancelled or unanswered one, both read as false by
        // value_or, leaves the current quantity alone.
        Currency q = rQtde;
        if (chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, int(tvManual), q,
                           QString(), QString(), true)
                .value_or(false)) {
            rQtde = q;
            mostrarQtde();
        }
    });

    // The product area does not launch anything by itself: it hands the code and level to
    // lancarProduto, the same path the typed codes take.
    m_area = new AreaProdutosTouch(this, tvManual, [this](const QString &codigo, int nivel) { return lancarProduto(codigo, nivel); });
    // The coupon tile: the promotional coupons typed for the note, their products launched on it.
    m_area->AoTocarFuncao([this](int funcao) {
        if (funcao != ProdutosTouch::kFuncaoCupomFidelidade)
            return;
        // The coupon screen gets the control number of the open note, or 0 while none is open. The
        // receipt is redrawn only when LanctoItemProgFidelidade reports that it launched
        // something.
        TmdManual &m = *mdManual;
        (void)chamarOuAvisar(TmdManual::ganchos().AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")},
                             m.bVendaAberta ? m.iVEN_CONTROLE : 0);
        if (m.LanctoItemProgFidelidade(kModoTouch))
            atualizarCupom();
    });
    // The operator's touch layout: the receipt on its side, the categories placed beside the products.
    const int layoutVenda = MDVenda->GetLayoutVenda();
    if (PecasTouchVenda::cupomDireita(layoutVenda)) {
        meio->addWidget(m_area, 1);
        meio->addWidget(pnl);
    } else {
        meio->addWidget(pnl);
        meio->addWidget(m_area, 1);
    }
    m_area->MontaLayout(layoutVenda);
    layout->addLayout(meio, 1);

    QGridLayout *g = nullptr;
    QWidget *barra = PecasTouchVenda::barraBotoes(this, g);
    auto novo = [this](const QString &texto, const char *nome) { return PecasTouchVenda::botaoBarra(this, texto, nome, 42); };
    btConsLancto = novo(QStringLiteral("Consultar Lançamento"), "btConsLancto");
    btCompor = novo(QStringLiteral("Compor Produto"), "btCompor");
    btCombinar = novo(QStringLiteral("Produto Combinado"), "btCombinar");
    btFinalizar = novo(QStringLiteral("Finalizar"), "btFinalizar");
    btLanctoCodigo = novo(QStringLiteral("Lançamento por Código"), "btLanctoCodigo");
    btnDadosNF = novo(QStringLiteral("Dados da NF"), "btnDadosNF");
    btCancCupom = novo(QStringLiteral("Cancelar NF"), "btCancCupom");
    btObservacao = novo(QStringLiteral("Observação"), "btObservacao");
    btFechar = novo(QStringLiteral("Sair"), "btFechar");
    btExcluir = novo(QStringLiteral("Excluir Item"), "btExcluir");
    btnInformacoes = novo(QStringLiteral("Informações"), "btnInformacoes");
    const QList<QPushButton *> linhas[] = {{btConsLancto, btExcluir, btCombinar, btCompor, btObservacao, btFinalizar},
                                           {btLanctoCodigo, btnDadosNF, btnInformacoes, btCancCupom, btFechar}};
    for (int li = 0; li < 2; ++li)
        for (int c = 0; c < linhas[li].size(); ++c)
            g->addWidget(linhas[li][c], li, c);
    layout->addWidget(barra);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    connect(btConsLancto, &QPushButton::clicked, this, [] {
        MDVenda->VO.Limpar();
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                             mdManual->iVEN_CONTROLE);
    });
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        // Active() is tested first so that IsEmpty() is asked only of an open record set. The same
        // order is kept in the other checks of cdsCupom.
        if (!mdManual->cdsCupom.Active() || mdManual->cdsCupom.IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há itens lançados."));
            return;
        }
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().MenuObservacao, {true, QStringLiteral("A observação")}, &mdManual->cdsCupom);
        atualizarCupom();
    });
    connect(btCompor, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        if (chamarOuAvisar(TmdManual::ganchos().ComposicaoAutomatica, {true, QStringLiteral("A composição de produtos")}, 0, kModoTouch)
                .value_or(false)) {
            // A composition that went through counts as a change to the note, which makes sair and
            // reject refuse to leave, and the combos are checked again with the new items in
            // place.
            mdManual->bVendaAlterada = true;
            mdManual->VerificarCombos();
        }
        atualizarCupom();
    });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        (void)VendaManual::CombinarNaNota(kModoTouch); // a refusal or a cancelled screen changes nothing
        atualizarCupom();
    });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        // The button stays pressed according to what AlternarCodigo returns, so it follows the
        // pad's real state instead of keeping its own count of clicks.
        btLanctoCodigo->setDown(m_area->AlternarCodigo());
    });
    connect(m_area->btnFecharCodigo(), &QPushButton::clicked, this, [this] {
        // The pad's own close button uses the same toggle, so the bar's button has to be released
        // by hand to stay in step with it.
        m_area->AlternarCodigo();
        btLanctoCodigo->setDown(false);
    });
    connect(btnDadosNF, &QPushButton::clicked, this, [this] { (void)AlterarDadosNota(true); });
    connect(btFinalizar, &QPushButton::clicked, this, &TfrmTouchVdManual::finalizar);
    connect(btCancCupom, &QPushButton::clicked, this, &TfrmTouchVdManual::cancelarNota);
    connect(btFechar, &QPushButton::clicked, this, &TfrmTouchVdManual::sair);
    connect(btnInformacoes, &QPushButton::clicked, this, [this] {
        bProdInfo = !bProdInfo;
        m_area->MarcarInfo(bProdInfo);
        btnInformacoes->setStyleSheet(bProdInfo ? QStringLiteral("background: #FFE082;") : QString());
    });

    // The deletion mode: items are marked on the receipt and cancelled together.
    const PecasTouchVenda::PainelExclusao exclusao = PecasTouchVenda::painelExclusao(m_area);
    // This must stay the last page added to m_area: ativarModoExclusao finds the deletion panel as
    // page count() - 1, and a page added after it would be shown in its place.
    m_area->addWidget(exclusao.painel);
    connect(btExcluir, &QPushButton::clicked, this, [this] { ativarModoExclusao(true); });
    PecasTouchVenda::ligarPainelExclusao(exclusao, this, bSelectAll,
                                         {[this] { confirmarExclusao(); }, [this](bool marcar) { mdManual->MarcarItensExclusao(marcar); },
                                          [this](bool ativo) { ativarModoExclusao(ativo); }, [this] { atualizarCupom(); }});
    // Outside the deletion mode a click on the receipt does nothing. Inside it, the clicked row is
    // turned into the item's number through the model, the mark on that item is flipped, so a
    // second click removes it, and the receipt is redrawn.
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!m_modoExclusao)
            return;
        ClientDataSet &c = mdManual->cdsCupom;
        if (!c.Active() || c.IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe item para exclusão."));
            return;
        }
        if (i.isValid())
            MarcasExclusao::Alternar(c, m_cupom->linha(i.row()).numero);
        atualizarCupom();
    });

    // The callback is set before InicializarVenda so that a refresh asked for during the start
    // already reaches the screen. It captures this, which is why the destructor clears it.
    mdManual->aoAtualizarTela = [this](const QString &) { atualizarCupom(); };
    mdManual->InicializarVenda(kModoTouch);
    m_area->CarregarGrupos();
    mostrarQtde();
}

// The coupon programme that asks by itself on manual notes: its screen first, the coupons'
// products launched as the note's screen comes up.
void TfrmTouchVdManual::abrirCuponsAutomaticos()
{
    const Recurso cupons{ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O programa de cupons promocionais")};
    if (!chamarOuAvisar(TmdManual::ganchos().UtilizaProgramaFidelidade, cupons, 5, true).value_or(false))
        return;
    (void)chamarOuAvisar(TmdManual::ganchos().AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")}, 0);
    // On the first note this runs before exec(), so the half-second timer fires once the dialog's
    // event loop is running. Having this as its context cancels it if the screen is destroyed
    // earlier, and mdManual is checked again because the call comes later.
    QTimer::singleShot(500, this, [this] {
        if (mdManual && mdManual->LanctoItemProgFidelidade(QStringLiteral("TS")))
            atualizarCupom();
    });
}

// After a payment screen, paid or not: a closed note is followed by the next one's data (refused:
// the screen closes) and the first category; the coupon programme asks again, the title's figures
// are read again and the focus goes back to the code pad or the products.
void TfrmTouchVdManual::depoisDoPagamento(bool fechou)
{
    // The && keeps proximaNota from running after an unpaid return, so the current note stays as
    // it is. When proximaNota is refused it has already closed the dialog, and nothing more may be
    // asked of the operator.
    if (fechou && !proximaNota())
        return;
    if (fechou)
        m_area->EscolherGrupo(0);
    atualizarCupom();
    abrirCuponsAutomaticos();
    if (m_figuras->ativo())
        m_figuras->Atualizar();
    focarEntrada();
}

void TfrmTouchVdManual::focarEntrada()
{
    // With the pad closed the focus goes to the products, and a digit typed there is what
    // keyPressEvent turns into the product-code box.
    if (m_area->CodigoAberto())
        m_area->edCodigo()->setFocus();
    else
        m_area->setFocus();
}

TfrmTouchVdManual::~TfrmTouchVdManual()
{
    // mdManual outlives the screen in ExibirForm; without this a later refresh would call into a
    // destroyed dialog. The null check covers a data object that is already gone.
    if (mdManual)
        mdManual->aoAtualizarTela = nullptr;
}

void TfrmTouchVdManual::mostrarQtde()
{
    lblQtde->setText(rQtde.format(QStringLiteral("#########0.###")).trimmed());
}

// Single redraw of the screen from mdManual, called after each action that may change the note and
// by mdManual itself through aoAtualizarTela.
void TfrmTouchVdManual::atualizarCupom()
{
    TmdManual &m = *mdManual;
    // The model has to know the mode before it reloads, since the rows are rebuilt under it.
    m_cupom->modoExclusao = m_modoExclusao;
    if (m.cdsCupom.Active())
        m_cupom->recarregar(m.cdsCupom);
    lbVlrTotal->setText(m.lbVlrTotal);
    // Number, series and subseries in one line: 123, A and 1 show as "123 A 1".
    lbNF->setText(QString::number(m.iVMA_NUMERO) + QLatin1Char(' ') + m.sVMA_SERIE + QLatin1Char(' ') + m.sVMA_SUBSERIE);
    lblVEN_NOMECLI->setText(m.sVEN_NOMECLI);
    lblVEN_CPFCNPJ->setText(m.sDOC_DOCUMENTO);
    lblVEN_ENDERECOCLI->setText(m.sVEN_ENDERECOCLI);
    // In the deletion mode the buttons are all disabled by ativarModoExclusao; configuring them
    // here would switch some back on at the first marked item.
    if (!m_modoExclusao)
        ConfigurarBotoes();
}

// Switches between selling and marking items. Entering shows the deletion panel and locks the
// whole button bar; leaving returns to the first page of the area. Both ways clear the select-all
// state and release the code button, because the page it stands for is no longer the one shown.
void TfrmTouchVdManual::ativarModoExclusao(bool ativo)
{
    m_modoExclusao = ativo;
    bSelectAll = false;
    m_area->setCurrentIndex(ativo ? m_area->count() - 1 : 0);
    btLanctoCodigo->setDown(false);
    // Leaving the mode enables every button, "Cancelar NF" too, until the next change of the items.
    for (QPushButton *b : {btConsLancto, btExcluir, btCombinar, btCompor, btObservacao, btFinalizar, btLanctoCodigo, btnDadosNF,
                           btnInformacoes, btCancCupom, btFechar})
        b->setEnabled(!ativo);
    m_cupom->modoExclusao = ativo;
    if (mdManual->cdsCupom.Active())
        m_cupom->recarregar(mdManual->cdsCupom);
}

void TfrmTouchVdManual::confirmarExclusao()
{
    // Nothing marked leaves the note as it was; the screen is redrawn, the total with it.
    (void)mdManual->ExcluirItensMarcados(kModoTouch);
    ativarModoExclusao(false);
}

// Asks for the note's data, either for a new note (Alterar false) or to change the open one. It
// returns false when the dialog is given up, which the callers with a new note treat as the end of
// the screen.
bool TfrmTouchVdManual::AlterarDadosNota(bool Alterar)
{
    TmdManual &m = *mdManual;
    // A new note starts from the configured series and subseries, trimmed, in capitals and cut to
    // 3 and 2 characters: " ab1x " becomes "AB1", and "u12" as subseries becomes "U1". Its number
    // starts at 0.
    QString serie = Alterar ? m.sVMA_SERIE : MDSettings->LerConfiguracao(QStringLiteral("CFG_MANSERIE")).trimmed().toUpper().left(3);
    QString subserie =
        Alterar ? m.sVMA_SUBSERIE : MDSettings->LerConfiguracao(QStringLiteral("CFG_MANSUBSERIE")).trimmed().toUpper().left(2);
    QDate emissao = m.dVMA_DTEMISSAO.isValid() ? m.dVMA_DTEMISSAO : MDIdentity->dCAI_DATA;
    int numero = Alterar ? m.iVMA_NUMERO : 0;
    int tipo = m.TipoVenda;
    // ConsVendaManual receives no date as an argument, so the date typed in the dialog is put on
    // the data object before the query runs.
    const auto consultar = [&m](int n, const QString &s, const QString &ss, const QDate &d) {
        m.dVMA_DTEMISSAO = d;
        return m.ConsVendaManual(n, s, ss);
    };
    if (!TfrmTouchManualDadosNota::ExibirForm(Alterar, emissao, numero, serie, subserie, tipo, consultar))
        return false;
    // Number, series, subseries and date are copied from the dialog only for a new note; on a
    // change this method applies just the sale type, below.
    if (!Alterar) {
        m.iVMA_NUMERO = numero;
        m.sVMA_SERIE = serie;
        m.sVMA_SUBSERIE = subserie;
        m.dVMA_DTEMISSAO = emissao;
        m.sVEN_SITUACAO = QStringLiteral(" ");
    }
    m.AlterarTipoVenda(tipo);
    lblTipoVenda->setText(Untfuncoes::ObterNomeTipoVendaSite(-1, tvManual, m.TipoVenda).remove(QLatin1Char(':')));
    // The consumer is asked after every confirmed note data, "Dados da NF" included.
    identificarCliente();
    atualizarCupom();
    return true;
}

// Asks for the consumer on the PIN pad or on the touch dialog, never on both. Both start from the
// data already on the note, and the answer is held in locals until it is known to be confirmed.
void TfrmTouchVdManual::identificarCliente()
{
    TmdManual &m = *mdManual;
    int tipoDoc = m.iDOI_CODIGO;
    QString doc = m.sDOC_DOCUMENTO, nome = m.sVEN_NOMECLI, endereco = m.sVEN_ENDERECOCLI;
    bool confirmado = false;
    if (IdentificacaoPinPad::ClienteInterativo()) { // the consumer may type the CPF on the PIN pad
        confirmado = TfrmIdentificarClientePinPad::Identificar(
            {.TipoVenda = tvManual, .TipoVendaManual = m.TipoVenda, .CONTROLE = m.iVEN_CONTROLE, .TelaTouch = true}, tipoDoc, doc,
            nome, endereco);
    } else if (const auto c = TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = tvManual, .TipoDoc = m.iDOI_CODIGO,
                                                                       .sDoc = m.sDOC_DOCUMENTO, .Nome = m.sVEN_NOMECLI,
                                                                       .Endereco = m.sVEN_ENDERECOCLI, .TipoVendaManual = m.TipoVenda})) {
        confirmado = true;
        tipoDoc = c->TipoDoc;
        doc = c->sDoc;
        nome = c->Nome;
        endereco = c->Endereco;
    }
    // Confirming the same document, name and address writes nothing, so reopening the note's data
    // does not touch an unchanged consumer.
    if (confirmado && (doc != m.sDOC_DOCUMENTO || nome != m.sVEN_NOMECLI || endereco != m.sVEN_ENDERECOCLI))
        m.AlterarConsumidor(tipoDoc, doc, nome, endereco);
    // The loyalty card follows when the store opens its entry by itself.
    if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1
        && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_DOTZABRIRAUTO"))) {
        // The entry starts from the card already on the note, and only an accepted one reaches
        // AlterarDotz.
        QString numero = m.sVEN_DOTZID;
        if (TfrmTouchDotz::ExibirForm(tvManual, numero, m.iVEN_CONTROLE))
            m.AlterarDotz(numero);
    }
}

// After leaving a note (paid, cancelled or left): the first category, the title's figures read
// again, and the focus on the code pad when it is open, else on the products.
void TfrmTouchVdManual::voltarInicio()
{
    m_area->EscolherGrupo(0);
    if (m_figuras->ativo())
        m_figuras->Atualizar();
    focarEntrada();
}

// Takes a code through product lookup, tax rate and quantity to the launch. Each step may stop it
// by returning false, and LanctoItem comes last, so a step given up launches no item. The quantity
// chosen on screen is rQtde; qtde is the one really launched, which a label, the scale or the
// quantity dialog may replace.
bool TfrmTouchVdManual::lancarProduto(const QString &codigo, int nivel)
{
    TmdManual &m = *mdManual;
    if (codigo.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
        return false;
    }
    // toInt() gives 0 for text that is not a number or does not fit an int, so a 13-digit bar code
    // is tested here as 0. The ordinary path below looks the product up by the full text instead.
    if (Untfuncoes::VerificarChamadaComposicao(codigo.toInt())) {
        // The composition path opens the note itself when none is open, and stops if that is
        // refused.
        if (!m.bVendaAberta && !m.NovaVenda(kModoTouch, m.dVMA_DTEMISSAO))
            return false;
        Currency q = rQtde;
        (void)m.LanctoItem(q, codigo.toInt(), kModoTouch, q); // launches through the composition
        atualizarCupom();
        return true;
    }
    // CarregarProduto gets the quantity in a variable of its own, and a different value afterwards
    // is taken as one read from the code's label. With rQtde at 1 and a label of 0.350, qtde
    // becomes 0.350, and neither the scale nor the quantity dialog is used.
    Currency qtde = rQtde;
    if (!m.CarregarProduto(codigo, kModoTouch, qtde, nivel))
        return false;
    // The rate is edited in a copy and goes back to the data object only when confirmed, before
    // LanctoItem runs.
    QString aliquota = m.sALI_FISCAL;
    if (!TfrmTouchAliquota::ExibirForm(aliquota, m.sPRO_DESCRICAO, m.sPRO_UNIDADE))
        return false;
    m.sALI_FISCAL = aliquota;
    // A product sold by weight takes the scale's weight; without one a fractional product asks it.
    const bool etiqueta = qtde != rQtde;
    Currency peso;
    const bool pesado = !etiqueta && LancamentoTela::LerBalanca(m, RegrasDoCaminho(CaminhoLancamento::Manual), peso);
    if (pesado)
        qtde = peso;
    if (pesado) {
        // The weight also becomes the quantity shown on the panel. This has to come after the
        // label test, which compares qtde with the old rQtde.
        rQtde = qtde;
        mostrarQtde();
    }
    // Asked only when neither a label nor the scale has given the quantity. Cancelling, no answer,
    // and zero or less all end the launch.
    if (m.bPRO_QTDEFRACIONADA && !etiqueta && !pesado) {
        Currency q = qtde;
        if (!chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, int(tvManual), q,
                            m.sPRO_DESCRICAO, m.sPRO_UNIDADE, false)
                 .value_or(false)
            || q <= Currency())
            return false;
        qtde = q;
    }
    // Last guard for the paths that skip the dialog: a zero or negative quantity from the label,
    // the scale or the panel stops here.
    if (qtde <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    if (!MDVenda->ValidarQtdeConfirmarLancto(qtde))
        return false;
    // LanctoItem works on a copy, so rQtde changes only through the reset below. After a launch
    // with 3 on the panel it returns to 1; after a refused one it stays 3 for another try.
    Currency resto = rQtde;
    const bool lancou = m.LanctoItem(resto, m.iPRO_CODIGO, kModoTouch, qtde);
    if (lancou) {
        rQtde = Currency(1);
        mostrarQtde();
    }
    atualizarCupom();
    return lancou;
}

// Sets the buttons from the state of the note and the settings. It is run by atualizarCupom on
// each redraw outside the deletion mode, so a setting changed meanwhile takes effect at the next
// redraw.
void TfrmTouchVdManual::ConfigurarBotoes()
{
    TmdManual &m = *mdManual;
    const bool itens = m.bVendaAberta && m.cdsCupom.Active() && !m.cdsCupom.IsEmpty();
    btConsLancto->setEnabled(itens);
    btExcluir->setEnabled(itens);
    btObservacao->setEnabled(itens);
    btnDadosNF->setEnabled(true);
    btLanctoCodigo->setEnabled(true);
    btnInformacoes->setEnabled(true);
    btFechar->setEnabled(true);
    // Without items the button is enabled only when the setting reads S, in either case and with
    // spaces ignored, and VendaPossuiItens agrees that the note is empty. finalizar then takes its
    // zero-value route.
    btFinalizar->setEnabled(itens
                            || (MDSettings->LerConfiguracao(QStringLiteral("CFG_MANFECHARZERADA")).trimmed().toUpper() == QLatin1String("S")
                                && !m.VendaPossuiItens()));
    btCompor->setEnabled(MDSettings->LerConfiguracao(QStringLiteral("CFG_COMPORPRODUTO")).trimmed().toUpper() == QLatin1String("S"));
    // The default 0 and a limit of 1 both disable combining; 2 is the lowest limit that enables
    // it.
    btCombinar->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1);
    // Only leaving the deletion mode enables it (see ativarModoExclusao).
    btCancCupom->setEnabled(false);
}

// Resets the data object and the quantity, then asks for the new note's data. The reset comes
// first because AlterarDadosNota reads its starting values from the data object.
bool TfrmTouchVdManual::proximaNota()
{
    mdManual->InicializarVenda(kModoTouch);
    rQtde = Currency(1);
    mostrarQtde();
    if (!AlterarDadosNota(false)) {
        // done() closes the dialog directly, without passing through the checks in reject().
        // Callers must stop when this returns false, as the screen is already ending.
        done(QDialog::Rejected);
        return false;
    }
    return true;
}

// Chooses between two endings: a note with items goes to payment, and one without items must first
// be tied to a fiscal coupon and is then closed at zero value.
void TfrmTouchVdManual::finalizar()
{
    TmdManual &m = *mdManual;
    MDVenda->VO.Limpar();
    if (m.bVendaAberta && m.VendaPossuiItens()) {
        // A note whose items add up to nothing cannot be paid.
        if (Untfuncoes::Arredondar(m.vTotBruto, 2) <= Currency())
            return;
        depoisDoPagamento(m.FinalizarVenda(kModoTouch));
        return;
    }
    // Any earlier link is cleared before asking, so giving up the dialog leaves the note without a
    // coupon.
    m.sVEN_NUMSERIE.clear();
    m.sVEN_COO.clear();
    QString serie, coo;
    if (!TfrmTouchIdentificaCupom::ExibirForm(serie, coo))
        return;
    // The link must be accepted before the note is closed at zero; a refusal leaves it open on the
    // screen.
    if (!m.VincularCupom(serie, coo, kModoTouch, m.dVMA_DTEMISSAO))
        return;
    depoisDoPagamento(m.FinalizarVendaZerada(kModoTouch));
}

void TfrmTouchVdManual::cancelarNota()
{
    MDVenda->VO.Limpar();
    if (!mdManual->bVendaAberta)
        return; // enabled after the deletion mode, but there is no note to cancel yet
    // A refused or abandoned cancellation leaves the note and the screen as they were. Only a
    // completed one goes on to the next note.
    if (!mdManual->CancelarVendaManual(kModoTouch))
        return;
    if (m_figuras->ativo())
        m_figuras->Atualizar();
    MDIdentity->gb_GerouHoraAberVend = false;
    if (proximaNota())
        focarEntrada();
}

void TfrmTouchVdManual::sair()
{
    // Leaving does not close the screen at once. With nothing in progress it offers the next
    // note's data, and only giving that dialog up ends the screen, through proximaNota.
    TmdManual &m = *mdManual;
    // Coupons typed without a note are freed on leaving, unless the operator stays.
    if (ProgramaFidelidadeAtivo(*MDStore)
        && chamarOuAvisar(GanchosFidelidadeVenda::instancia().VeriFechTelaCupoFide,
                          {true, QStringLiteral("O lançamento dos cupons promocionais")})
               .value_or(false))
        return;
    MDVenda->VO.Limpar();
    // An open note keeps the screen even unchanged, for the reason given at reject().
    if (m.bVendaAlterada || m.bVendaAberta)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
    else if (!proximaNota())
        return;
    // Reached both after the warning and after a new note was started, so either way the operator
    // is back at the first category, ready to launch.
    voltarInicio();
}

void TfrmTouchVdManual::keyPressEvent(QKeyEvent *e)
{
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(kModoTouch, false);
        return;
    }
    // A digit typed or read by the bar-code reader while the code pad is closed opens the
    // product-code box starting with it.
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // The keypad modifier is not among those excluded, so digits from the numeric pad count too.
    // In the deletion mode, or with the code pad open, digits take the normal path at the end.
    if (semModificador && !m_modoExclusao && !m_area->CodigoAberto() && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
        // The key already pressed becomes the start of the code, so the first digit is not lost
        // when the box opens; the box returns the complete code in the same variable.
        QString codigo = e->text();
        if (!chamarOuAvisar(DialogosTouchVenda::instancia().CodigoBarras, {true, QStringLiteral("O código do produto")}, codigo)
                 .value_or(false))
            return;
        codigo = codigo.trimmed();
        if (codigo.isEmpty() || ProdutosTouch::RecusarPorCodigo(codigo))
            return; // a product of a special-function category was refused with its message
        (void)lancarProduto(codigo, 0); // a refusal was told
        return;
    }
    // Remaining keys keep the dialog's standard handling, in which Esc leads to reject() and its
    // check for an open note.
    QDialog::keyPressEvent(e);
}

// Leaving is refused while a note is open, changed or not, as on the keyboard screen: a note opened
// by a launch that did not go in (a composition given up) holds its sale rows in the record set,
// and a new note started over them would store the abandoned one, number and all, with the next.
void TfrmTouchVdManual::reject()
{
    if (mdManual->bVendaAlterada || mdManual->bVendaAberta) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
        return;
    }
    // Closing the window also arrives here, because QDialog turns a close into reject(); the check
    // above therefore covers both that and Esc.
    QDialog::reject();
}
