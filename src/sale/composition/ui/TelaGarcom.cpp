/*
 * Builds and runs the waiter terminal's dialog, whose launch and deletion rules come from the
 * screen derived from it. The constructor lays out the receipt, selling area, deletion panel and
 * an empty button bar; the derived screen then fills the bar with montarBotoes, and Mostrar
 * settles the touch or keyboard form. Tiles, the code pad, the product search and typed digits
 * lead to the virtual lancar. The receipt goes from the sale into cdsCupom, through the filter in
 * filtrarCupom, and into m_cupom for display. m_modoExclusao, rQtde and primeiroItem are the
 * shared state that the click handlers, the keys and the list read.
 */
#include "sale/composition/ui/TelaGarcom.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MDAtual.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/Barras.h"
#include "kit/DialogoVenda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

// None of the virtual methods is called while this runs, because the derived screen does not exist
// yet; lancar, excluirMarcados and the rest are reached only from handlers that fire later.
TelaGarcom::TelaGarcom(const char *objeto, const QString &titulo, int TipoVenda, QWidget *parent)
    : QDialog(parent), m_tipoVenda(TipoVenda)
{
    setObjectName(QString::fromLatin1(objeto));
    setWindowTitle(titulo);
    setWindowFlag(Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog#%1 { background: #EEF2F7; }").arg(objectName()));
    setFocusPolicy(Qt::StrongFocus); // a digit typed on the screen opens the product-code box
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, TipoVenda, false, false, false);
    layout->addWidget(pnlTitulo);
    Untfuncoes::CriarListaCupom(cdsCupom);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(8, 8, 8, 8);
    meio->setSpacing(8);
    QVBoxLayout *v = nullptr;
    QWidget *pnlCupom = PecasTouchVenda::painelCupom(this, v);
    m_cabecalho = new QGridLayout;
    v->addLayout(m_cabecalho);
    // The model holds its own copy of the rows, so a change of items or marks in cdsCupom shows
    // only after recarregar.
    m_cupom = new PecasTouchVenda::ModeloCupom(this);
    m_cupom->mostrarEspera = true; // tables and cards hold items back from production
    const PecasTouchVenda::ListaItens l = PecasTouchVenda::listaItens(pnlCupom, v, m_cupom, "btMenos", "btMais");
    dbcgCupom = l.lista;
    lblQtde = l.lblQtde;
    // The waiter terminals' code pad says nothing of an empty code and leaves a special-function
    // product to the launch.
    m_area = new AreaProdutosTouch(this, TipoVenda, [this](const QString &codigo, int nivel) { return lancar(codigo, nivel); },
                                   {.MensagemVazio = {}, .RecusarFuncaoGrupo = false});
    const PecasTouchVenda::PainelExclusao e = PecasTouchVenda::painelExclusao(this);
    m_painelExclusao = e.painel;
    m_painelExclusao->hide();
    // The store's layout with the operator's side of the receipt; the receipt-only layouts keep
    // the screen as designed.
    const int layoutVenda = MDVenda->GetLayoutVenda();
    // The test relies on the layout constants from lvGrpTopE to lvGrpProdD being consecutive.
    // Outside that range MontaLayout is not called and the receipt stays on the left, whatever
    // cupomDireita would answer.
    const bool comLayout = layoutVenda >= lvGrpTopE && layoutVenda <= lvGrpProdD;
    if (comLayout)
        m_area->MontaLayout(layoutVenda);
    const bool cupomDireita = comLayout && PecasTouchVenda::cupomDireita(layoutVenda);
    if (!cupomDireita)
        meio->addWidget(pnlCupom);
    // Insertion order decides the sides: the receipt is added before or after this pair. The area
    // and the deletion panel have the same stretch and are shown by turns, so one takes the
    // other's place and the receipt does not move.
    meio->addWidget(m_area, 1);
    meio->addWidget(m_painelExclusao, 1);
    if (cupomDireita)
        meio->addWidget(pnlCupom);
    // The panel works on bSelectAll itself, not on a copy, which lets AtivaModoExclusao reset it
    // at every entry and exit.
    PecasTouchVenda::ligarPainelExclusao(e, this, bSelectAll,
                                         {[this] {
                                              // The deletion has to come before leaving the mode,
                                              // since AtivaModoExclusao(false) clears the marks
                                              // and excluirMarcados would find none.
                                              excluirMarcados(); // a refusal was told and the marks removed
                                              AtivaModoExclusao(false);
                                          },
                                          [this](bool marcar) { MarcasExclusao::MarcarTodos(cdsCupom, marcar); },
                                          [this](bool ativo) { AtivaModoExclusao(ativo); }, [this] { m_cupom->recarregar(cdsCupom); }});
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!m_modoExclusao || !i.isValid())
            return;
        // The row is identified by its launch number, not by its position, because the filter can
        // hide earlier items and shift the positions.
        MarcasExclusao::Alternar(cdsCupom, m_cupom->linha(i.row()).numero);
        m_cupom->recarregar(cdsCupom);
    });
    layout->addLayout(meio, 1);

    QGridLayout *g = nullptr;
    pnlBgBotoes = PecasTouchVenda::barraBotoes(this, g);
    pnlBgBotoes->setObjectName(QStringLiteral("pnlBgBotoes"));
    layout->addWidget(pnlBgBotoes);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    connect(l.menos, &QPushButton::clicked, this, [this] {
        rQtde = RegrasGarcom::Menos(rQtde);
        mostrarQtde();
    });
    connect(l.mais, &QPushButton::clicked, this, [this] {
        rQtde = RegrasGarcom::Mais(rQtde);
        mostrarQtde();
    });
    connect(l.qtde, &QPushButton::clicked, this, [this] {
        // The dialog edits a copy, so giving it up leaves the pending quantity as it was. A call
        // that brings no result counts as given up.
        Currency q = rQtde;
        if (chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, m_tipoVenda, q,
                           QString(), QString(), true)
                .value_or(false)) {
            rQtde = q;
            lblQtde->setText(q.format(QStringLiteral("0.###")).trimmed());
        }
    });
    // The field receives its keys before the dialog does; without the filter the bar's keys would
    // be typed into the code instead of pressing their buttons.
    m_area->edCodigo()->installEventFilter(this);
    DialogoVenda::aceitarSoDigitos(m_area->edCodigo()); // a product code is made of digits, a paste too
    connect(m_area->btnFecharCodigo(), &QPushButton::clicked, this, [this] {
        m_area->AlternarCodigo();
        if (QPushButton *b = botao("btLanctoCodigo"))
            b->setDown(false);
        // Focus goes back to the dialog so that the next digit typed reaches keyPressEvent and
        // opens the product-code box.
        setFocus();
    });
    mostrarQtde();
}

TelaGarcom::~TelaGarcom() = default;

// Must run before Mostrar and before the screen connects its own buttons, because aoClicar finds
// nothing until the widgets exist. The list is kept in m_botoes, where the captions and the key
// look-up read it later.
void TelaGarcom::montarBotoes(std::vector<RegrasGarcom::Botao> botoes, int colunas)
{
    m_botoes = std::move(botoes);
    auto *g = static_cast<QGridLayout *>(pnlBgBotoes->layout());
    int i = 0;
    for (const RegrasGarcom::Botao &b : m_botoes) {
        QPushButton *w = PecasTouchVenda::botaoBarra(pnlBgBotoes, b.legenda, b.nome, 42);
        // Fills the grid row by row: with 6 columns, the button at index 7 lands in row 1, column
        // 1. `colunas` must be greater than zero.
        g->addWidget(w, i / colunas, i % colunas);
        ++i;
    }
    // The frame's own buttons; deletion, combination and composition tell so on a screen without
    // their rules.
    const auto naoDisponivel = [](const char *recurso) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(recurso) + QStringLiteral(" ainda não está disponível no terminal do garçom."));
    };
    // The handlers copy naoDisponivel because they outlive this method, where it is a local.
    aoClicar("btCombinar", [this, naoDisponivel] {
        if (composicaoDisponivel())
            combinar();
        else
            naoDisponivel("O produto combinado");
    });
    aoClicar("btCompor", [this, naoDisponivel] {
        if (composicaoDisponivel())
            compor();
        else
            naoDisponivel("A composição");
    });
    aoClicar("btExcluir", [this, naoDisponivel] {
        if (!exclusaoDisponivel()) {
            naoDisponivel("A exclusão de itens");
            return;
        }
        // Outside the deletion mode the list holds only this visit's items, so an empty one ends
        // the matter unless earlier items may be deleted. With the setting at "S" the mode opens
        // even then, as its wider filter may bring rows in.
        if (cupomVazio() && MDSettings->LerConfiguracao(QStringLiteral("CFG_TLGPERMEXCITEMLANCADOANT")) != QLatin1String("S")) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe item para exclusão."));
            return;
        }
        AtivaModoExclusao(true);
    });
    aoClicar("btLanctoCodigo", [this] {
        MDVenda->VO.Limpar();
        // AlternarCodigo tells whether the pad is now open, and the button stays pressed for as
        // long as it is. Qt releases the button before it emits clicked, so the state set here
        // lasts.
        botao("btLanctoCodigo")->setDown(m_area->AlternarCodigo());
        if (!m_area->CodigoAberto())
            setFocus();
    });
    aoClicar("btnInformacoes", [this] {
        bProdInfo = !bProdInfo;
        m_area->MarcarInfo(bProdInfo);
        botao("btnInformacoes")->setStyleSheet(bProdInfo ? QStringLiteral("background: #FFE082;") : QString());
    });
    aoClicar("btnProducaoMarcha", [this] {
        // The caption itself is the state: the next one is worked out from the text on the button.
        // Writing another text on it elsewhere would change what the next click does.
        const RegrasGarcom::Producao p = RegrasGarcom::AlternarProducao(botao("btnProducaoMarcha")->text());
        botao("btnProducaoMarcha")->setText(p.legenda);
        gs_ItemEspeProd = p.espera;
    });
    const RegrasGarcom::Producao p = RegrasGarcom::ProducaoInicial();
    if (QPushButton *b = botao("btnProducaoMarcha")) {
        b->setEnabled(p.habilitado);
        b->setText(p.legenda);
    }
    // Set even when the screen has no production button, so launches start from a defined hold
    // state.
    gs_ItemEspeProd = p.espera;
}

QPushButton *TelaGarcom::botao(const char *nome) const
{
    // Gives null when the screen did not put that button on its bar.
    return pnlBgBotoes->findChild<QPushButton *>(QString::fromLatin1(nome));
}

void TelaGarcom::aoClicar(const char *nome, std::function<void()> acao)
{
    // A missing button is passed over, which lets the frame connect its full set on screens that
    // carry only some of it.
    if (QPushButton *b = botao(nome))
        connect(b, &QPushButton::clicked, this, std::move(acao));
}

void TelaGarcom::AtalhoBotao(bool touch)
{
    for (const RegrasGarcom::Botao &b : m_botoes)
        if (QPushButton *w = botao(b.nome); w && !b.legendaFixa)
            w->setText(RegrasGarcom::Legenda(b, touch));
}

void TelaGarcom::Mostrar()
{
    // Settled first, because the captions and the keys the bar answers depend on it.
    bTouch = RegrasGarcom::TerminalTouch();
    m_area->CarregarGrupos();
    if (bTouch) {
        AtalhoBotao(true);
    } else {
        // AlternarCodigo is a toggle, so it is called only on a closed pad; otherwise showing the
        // screen again would close it. This path needs btLanctoCodigo to be on the bar.
        if (!m_area->CodigoAberto())
            botao("btLanctoCodigo")->setDown(m_area->AlternarCodigo());
        AtalhoBotao(false);
    }
}

void TelaGarcom::HabilitarBarraBotoesVD(bool habilitar)
{
    pnlBgBotoes->setEnabled(habilitar);
    m_area->setEnabled(habilitar);
}

void TelaGarcom::mostrarQtde()
{
    lblQtde->setText(RegrasGarcom::TextoQtde(rQtde));
}

void TelaGarcom::atualizarCupom(int VEN_CONTROLE, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF)
{
    // The list is read again whole: the rows the filter hides (the earlier visits' items) would
    // otherwise stay and come again beside their new copies.
    cdsCupom.setFiltered(false);
    // Without a sale the rows are not read and both launch numbers keep the caller's values; only
    // the filter is applied again.
    if (VEN_CONTROLE > 0)
        MDVenda->TouchMostrarLanctos(VEN_CONTROLE, cdsCupom, VIT_NUMLANCTO, VIT_NUMLANCTOF);
    filtrarCupom();
    // Follows the newest item, but leaves the list where it is while the operator is picking rows
    // to delete.
    if (m_cupom->rowCount() > 0 && !m_modoExclusao)
        dbcgCupom->scrollToBottom();
}

void TelaGarcom::filtrarCupom()
{
    // Only this visit's items are shown; the earlier ones stay on the sale as they were, and
    // appear only while deleting them is allowed.
    const bool todos = m_modoExclusao && MDSettings->LerConfiguracao(QStringLiteral("CFG_TLGPERMEXCITEMLANCADOANT")) == QLatin1String("S");
    // With primeiroItem at 4, launches 1 to 3 are hidden and 4 onwards are shown; a start of 0
    // lets them all through.
    const int primeiro = todos ? 0 : primeiroItem;
    // The start is captured by value, so a later change of primeiroItem or of the mode takes
    // effect only when filtrarCupom runs again.
    cdsCupom.setOnFilterRecord(
        [primeiro](const ClientDataSet &c) { return c.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() >= primeiro; });
    cdsCupom.setFiltered(true);
    m_cupom->modoExclusao = m_modoExclusao;
    m_cupom->recarregar(cdsCupom);
}

void TelaGarcom::AtivaModoExclusao(bool ativar)
{
    MDVenda->VO.Limpar();
    // Set before filtrarCupom below, which reads it to choose the filter.
    m_modoExclusao = ativar;
    bSelectAll = false;
    // The bar keeps what the settings switched off: it comes back as it was.
    if (m_botoesExclusao.empty()) {
        HabilitarBarraBotoesVD(!ativar);
    } else {
        m_area->setEnabled(!ativar);
        if (ativar) {
            m_desligadosExclusao.clear();
            for (const char *nome : m_botoesExclusao)
                if (QPushButton *b = botao(nome); b && b->isEnabled()) {
                    // Only buttons that were enabled are switched off and remembered, so one
                    // already off is not turned on when the mode ends.
                    b->setEnabled(false);
                    m_desligadosExclusao.push_back(b);
                }
        } else {
            for (QPushButton *b : m_desligadosExclusao)
                b->setEnabled(true);
            m_desligadosExclusao.clear();
        }
    }
    m_area->setVisible(!ativar);
    m_painelExclusao->setVisible(ativar);
    // The marks are cleared while cdsCupom still has the deletion mode's filter; after
    // filtrarCupom the earlier visits' items could be hidden again with their marks on.
    if (!ativar)
        MarcasExclusao::MarcarTodos(cdsCupom, false);
    filtrarCupom();
    if (!ativar)
        setFocus();
}

bool TelaGarcom::cupomVazio() const
{
    return m_cupom->rowCount() == 0;
}

void TelaGarcom::congelado(const std::function<void()> &passo)
{
    HabilitarBarraBotoesVD(false);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    // The destructor does the unfreezing, so it also happens when `passo` throws. It enables the
    // bar and the area without looking at their former state, so a nested call would unfreeze the
    // outer one early.
    struct Fim
    {
        TelaGarcom *t;
        ~Fim()
        {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
            t->HabilitarBarraBotoesVD(true);
        }
    } fim{this};
    passo();
}

// Sorts the code field's key presses: the screen's keys go to keyPressEvent and are consumed,
// other printable non-digits are dropped, and the rest reaches the field.
bool TelaGarcom::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_area->edCodigo() || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *e = static_cast<QKeyEvent *>(evento);
    const bool modificador = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool numerico = e->modifiers() & Qt::KeypadModifier;
    // Space, the numeric pad's "*", "+" and "-" would otherwise be typed into the code.
    if ((!modificador && numerico && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus))
        || RegrasGarcom::BotaoDaTecla(m_botoes, e->key(), numerico, modificador, bTouch)) {
        keyPressEvent(e);
        return true;
    }
    const QString texto = e->text();
    // Backspace and Enter carry control characters, which are not printable, and so pass; a letter
    // stops here.
    if (!texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit())
        return true; // a product code is made of digits
    return QDialog::eventFilter(objeto, evento);
}

// The branches are tried in order and each one returns, so an earlier use of a key wins over a
// later one. The keypad flag is left out of `mods`, so a keypad digit still counts as unmodified.
void TelaGarcom::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::AltModifier && e->key() == Qt::Key_G) {
        Untfuncoes::AbrirGaveta(MDIdentity->bPDV_TOUCHLOGIN ? modoGaveta() : QStringLiteral("D"), false);
        return;
    }
    // F2 in the code field: the product search; a chosen product (code and level) is launched as
    // if typed.
    if (!mods && e->key() == Qt::Key_F2 && m_area->CodigoAberto() && m_area->edCodigo()->hasFocus()) {
        int codigo = 0, nivel = 0;
        if (chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto, {true, QStringLiteral("A consulta de produtos")}, codigo, nivel,
                           FiltroConsProduto::Venda(m_tipoVenda))
                .value_or(false)
            && codigo > 0 && nivel > 0) {
            // The code is written to the field first and cleared only after a launch, so a refused
            // one stays there to be corrected.
            m_area->edCodigo()->setText(QString::number(codigo));
            if (lancar(QString::number(codigo), nivel))
                m_area->edCodigo()->clear();
        }
        m_area->edCodigo()->setFocus();
        return;
    }
    const bool numerico = e->modifiers() & Qt::KeypadModifier;
    if (!mods && numerico && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus)) {
        rQtde = e->key() == Qt::Key_Plus ? RegrasGarcom::Mais(rQtde) : RegrasGarcom::Menos(rQtde);
        mostrarQtde();
        return;
    }
    if (!mods && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        const int linhas = m_cupom->rowCount();
        if (linhas > 0) {
            // With no current row the move starts from the last one: among 5 rows, Up selects row
            // 3 and Down stays on row 4, held by the bound.
            const int atual = dbcgCupom->currentIndex().isValid() ? dbcgCupom->currentIndex().row() : linhas - 1;
            dbcgCupom->setCurrentIndex(m_cupom->index(qBound(0, atual + (e->key() == Qt::Key_Up ? -1 : 1), linhas - 1)));
        }
        return;
    }
    if (const RegrasGarcom::Botao *b = RegrasGarcom::BotaoDaTecla(m_botoes, e->key(), numerico, mods != 0, bTouch)) {
        if (QPushButton *w = botao(b->nome); w && w->isEnabled() && pnlBgBotoes->isEnabled())
            w->click();
        // The key is used up even when its button is disabled, so it cannot fall through to the
        // digit box below.
        return;
    }
    if (!mods && !m_modoExclusao && !m_area->CodigoAberto() && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
        // The typed digit is the box's starting text, so the first key of the code is not lost.
        QString codigo = e->text();
        if (!chamarOuAvisar(DialogosTouchVenda::instancia().CodigoBarras, {true, QStringLiteral("O código do produto")}, codigo)
                 .value_or(false)
            || codigo.trimmed().isEmpty())
            return;
        (void)lancar(codigo.trimmed(), 0); // a refusal was told
        return;
    }
    // QDialog would answer Escape by rejecting, which closes the window.
    if (e->key() == Qt::Key_Escape)
        return; // the visit is left by the screen's own buttons
    QDialog::keyPressEvent(e);
}
