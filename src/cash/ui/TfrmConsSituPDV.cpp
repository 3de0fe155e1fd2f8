/*
 * Shows the terminals in side-by-side lists by cash situation, plus a list of open days for a
 * 24-hour store, and starts the next cash operation on the selected row. Searches, the timer and
 * finished operations all go through Carregar, which refills the models and sets which lists and
 * buttons are enabled. Consultar and the action methods depend on that state and on each list's
 * current row. The operations themselves are reached through MenuOperacional::Chamar, and the
 * lists are read again afterwards.
 */
#include "cash/ui/TfrmConsSituPDV.h"

#include "cash/MenuOperacional.h"
#include "cash/SituacaoPDV.h"
#include "cash/ui/TelaCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"
#include "kit/TInterface.h"
#include "kit/TfrmTouchTeclado.h"
#include "kit/Untfuncoes_tela.h"

#include <QAbstractTableModel>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// One list of the panel: the openings of one situation, or the open days of a 24-hour store.
class ModeloSituacaoPDV : public QAbstractTableModel
{
public:
    ModeloSituacaoPDV(QString acao, QObject *pai) : QAbstractTableModel(pai), m_acao(std::move(acao)) {}
    std::vector<LinhaSituacaoPDV> linhas;
    bool dias = false; // the 24-hour list
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    // The day list has two columns and the others four; headerData and data branch on the same
    // flag, so the three have to change together.
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : (dias ? 2 : 4); }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        if (dias)
            return s == 0 ? QStringLiteral("Dia") : QStringLiteral("PDV");
        static const char *const t[] = {"Data", "PDV", "Abertura", "Próxima Ação"};
        return QString::fromUtf8(t[s]);
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        const LinhaSituacaoPDV &l = linhas.at(size_t(i.row()));
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignVCenter | (i.column() == 1 && !dias ? Qt::AlignLeft : Qt::AlignHCenter));
        if (role != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0: return l.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
        // In the day list a code of 0 gives an empty cell. Elsewhere code and description are
        // joined: code 3 with description CAIXA shows "3 - CAIXA".
        case 1: return dias ? (l.PDV_CODIGO ? QString::number(l.PDV_CODIGO) : QString())
                            : QStringLiteral("%1 - %2").arg(l.PDV_CODIGO).arg(l.PDV_DESCRICAO);
        case 2: return l.CAI_ABERTURA;
        // The last column is the same for every row of a list, because the next action depends on
        // the situation the list stands for and not on the terminal.
        default: return m_acao;
        }
    }
    // Replaces all rows inside a model reset, so the view drops its old indexes and asks for the
    // counts again. The reset also clears the selection and the current row, which is why Carregar
    // selects a row afterwards.
    void definir(std::vector<LinhaSituacaoPDV> novas)
    {
        beginResetModel();
        linhas = std::move(novas);
        endResetModel();
    }

private:
    QString m_acao;
};

namespace {

QTableView *grade(QWidget *pai, ModeloSituacaoPDV *modelo, const QString &nome)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Carregar selects a row in several lists at once. Painting the selection white without focus
    // leaves the highlight only in the list the keyboard is acting on.
    g->setStyleSheet(QStringLiteral("QTableView:focus { selection-background-color: #ffe680; selection-color: black; }"
                                    "QTableView { selection-background-color: white; selection-color: black; }"));
    return g;
}

} // namespace

TfrmConsSituPDV::TfrmConsSituPDV(QWidget *parent)
    : QDialog(parent)
{
    TMDCore &md = ModuloAtual();
    // A touch terminal gets a larger font and taller buttons, and captions without key names.
    const bool touch = MDIdentity(md).bPDV_TOUCHOPERACIONAL;
    setObjectName(QStringLiteral("frmConsSituPDV"));
    setWindowTitle(QStringLiteral("Painel de situação PDV(s)"));
    setStyleSheet(MendroInterface->folhaEstilo()
                  + QStringLiteral("QLabel { background: transparent; }"
                                   "QFrame#pnlLista { background: white; border: 1px solid #c3cfdc; border-radius: 8px; }"
                                   "QLabel[papel=\"titulo\"] { font-weight: bold; font-size: 14pt; color: #2b3a4d; }"
                                   "QLabel[papel=\"vazio\"] { color: #6b7b8d; font-style: italic; }"));
    QFont f(TInterface::familiaFonte());
    f.setPointSize(touch ? 13 : 11);
    setFont(f);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    TelaCaixa::CriarBarraTituloRelogio(pnlTitulo, QStringLiteral("PAINEL DE SITUAÇÃO PDV(S)"));
    layout->addWidget(pnlTitulo);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(20, 16, 20, 16);
    corpo->setSpacing(12);
    layout->addLayout(corpo, 1);

    // The filter.
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("PDV:"), this));
    edtCodiPDV = new QLineEdit(this);
    edtCodiPDV->setObjectName(QStringLiteral("edtCodiPDV"));
    edtCodiPDV->setMaxLength(4);
    edtCodiPDV->setFixedWidth(80);
    filtro->addWidget(edtCodiPDV);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    edtDescPDV = new QLineEdit(this);
    edtDescPDV->setObjectName(QStringLiteral("edtDescPDV"));
    edtDescPDV->setMaxLength(40);
    edtDescPDV->setMinimumWidth(280);
    Untfuncoes::Maiusculas(edtDescPDV);
    // The description list is asked again at every key: "TODOS", then the terminals whose
    // description holds what was typed, or the notice when none does.
    auto *sugestoes = new QStringListModel(this);
    sugestoes->setObjectName(QStringLiteral("lstDescPDV"));
    auto *completar = new QCompleter(sugestoes, this);
    completar->setCaseSensitivity(Qt::CaseInsensitive);
    completar->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    edtDescPDV->setCompleter(completar);
    const auto preencher = [sugestoes, m = &md](const QString &texto) {
        sugestoes->setStringList(SituacaoPDV::ListaDescricoes(*m, texto));
    };
    preencher(QString());
    // textEdited fires for the user's typing and not for clear() or setText(), so emptying the
    // field from code neither queries again nor opens the popup.
    connect(edtDescPDV, &QLineEdit::textEdited, this, [preencher, completar](const QString &texto) {
        preencher(texto);
        completar->complete();
    });
    connect(completar, qOverload<const QString &>(&QCompleter::activated), this, [this](const QString &escolhido) {
        // The notice is an entry of the list but not a description, so choosing it must not start
        // a search.
        if (escolhido == SituacaoPDV::kNenhumResultado) {
            edtDescPDV->clear();
            return;
        }
        Consultar();
    });
    filtro->addWidget(edtDescPDV);
    btnConsultar = new QPushButton(touch ? QStringLiteral("Consultar") : QStringLiteral("Consultar [F2]"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    filtro->addWidget(btnConsultar);
    filtro->addStretch(1);
    lblDiasAbertos = new QLabel(this);
    lblDiasAbertos->setObjectName(QStringLiteral("lblDiasAbertos"));
    filtro->addWidget(lblDiasAbertos);
    corpo->addLayout(filtro);

    // The lists, side by side.
    auto *listas = new QHBoxLayout;
    listas->setSpacing(14);
    // Builds one panel and fills the member pointers passed by reference: model, grid and
    // empty-list label. The grid and the label share the same place, and Carregar shows one or the
    // other. A null botao makes a list without an action, as for the closed terminals.
    auto coluna = [&](const QString &titulo, ModeloSituacaoPDV *&modelo, const QString &acao, QTableView *&g, QLabel *&vazio,
                      const QString &nome, const QString &textoVazio, QPushButton **botao, const QString &legendaBotao) {
        modelo = new ModeloSituacaoPDV(acao, this);
        auto *pnl = new QFrame(this);
        pnl->setObjectName(QStringLiteral("pnlLista"));
        auto *v = new QVBoxLayout(pnl);
        auto *t = new QLabel(titulo, pnl);
        t->setProperty("papel", QStringLiteral("titulo"));
        v->addWidget(t);
        g = grade(pnl, modelo, nome);
        v->addWidget(g, 1);
        vazio = new QLabel(textoVazio, pnl);
        vazio->setProperty("papel", QStringLiteral("vazio"));
        vazio->setAlignment(Qt::AlignCenter);
        vazio->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        v->addWidget(vazio, 1);
        if (botao) {
            *botao = new QPushButton(legendaBotao, pnl);
            (*botao)->setMinimumHeight(touch ? 52 : 34);
            v->addWidget(*botao);
        }
        listas->addWidget(pnl, 1);
        return pnl;
    };
    coluna(QStringLiteral("Abertos"), m_abertos, QStringLiteral("Reduzir Caixa"), grdAbertos, lblAbertos, QStringLiteral("grdAbertos"),
           QStringLiteral("Não há PDVs abertos."), &btnReduzir, QStringLiteral("Reduzir Caixa"));
    coluna(QStringLiteral("Reduzidos"), m_reduzidos, QStringLiteral("Fechar Caixa"), grdReduzidos, lblReduzidos,
           QStringLiteral("grdReduzidos"), QStringLiteral("Não há PDVs reduzidos."), &btnFechar, QStringLiteral("Fechar Caixa"));
    coluna(QStringLiteral("Fechados"), m_fechados, QString(), grdFechados, lblFechados, QStringLiteral("grdFechados"),
           QStringLiteral("Não há PDVs fechados."), nullptr, QString());
    QWidget *pnl24 = coluna(QStringLiteral("Loja 24h"), m_loja24h, QString(), grdLoja24h, lblLoja24h, QStringLiteral("grdLoja24h"),
                            QStringLiteral("Não há dias abertos."), &btnEncerrarPDV, QStringLiteral("Encerramento Dia"));
    // Changing the flag alone does not tell the view that the column count went from four to two;
    // the reset in definir, on the first Carregar below, does.
    m_loja24h->dias = true;
    pnl24->setVisible(MDSettings(md).bCFG_LOJA24H);
    lblDiasAbertos->setVisible(MDSettings(md).bCFG_LOJA24H);
    corpo->addLayout(listas, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    btnEncerraDia = new QPushButton(QStringLiteral("Encerramento de Dia"), this);
    btnEncerraDia->setObjectName(QStringLiteral("btnEncerraDia"));
    btnSair = new QPushButton(touch ? QStringLiteral("Sair") : QStringLiteral("Sair [ESC]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton *b : {btnEncerraDia, btnSair}) {
        b->setMinimumHeight(touch ? 52 : 36);
        rodape->addWidget(b);
    }
    corpo->addLayout(rodape);

    connect(btnConsultar, &QPushButton::clicked, this, &TfrmConsSituPDV::Consultar);
    connect(edtDescPDV, &QLineEdit::returnPressed, this, &TfrmConsSituPDV::Consultar);
    connect(edtCodiPDV, &QLineEdit::returnPressed, this, &TfrmConsSituPDV::Consultar);
    connect(btnReduzir, &QPushButton::clicked, this, &TfrmConsSituPDV::reduzir);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmConsSituPDV::fechar);
    connect(btnEncerrarPDV, &QPushButton::clicked, this, &TfrmConsSituPDV::encerrarPDV);
    // Activating a row does the same as the button under the list. The slots ignore the index sent
    // and read the grid's current row, so both ways share one path.
    connect(grdAbertos, &QTableView::activated, this, &TfrmConsSituPDV::reduzir);
    connect(grdReduzidos, &QTableView::activated, this, &TfrmConsSituPDV::fechar);
    connect(btnEncerraDia, &QPushButton::clicked, this, [] {
        // The general closing passes 0 as the terminal, whereas encerrarPDV passes the code of the
        // selected row.
        MenuOperacional::Chamar(MenuOperacionalServicos::instancia().encerramentoDia, 0, QStringLiteral("Encerramento de Dia"));
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    edtCodiPDV->installEventFilter(this);
    edtDescPDV->installEventFilter(this);
    m_atualizar = new QTimer(this);
    m_atualizar->setObjectName(QStringLiteral("tmrAtualizar"));
    // 20000 ms is 20 seconds. The tick calls Consultar and not Carregar, so a filter still in the
    // fields is applied again at each refresh.
    m_atualizar->setInterval(20000);
    connect(m_atualizar, &QTimer::timeout, this, &TfrmConsSituPDV::Consultar);
    m_atualizar->start();
    // The first load comes last because it touches the grids, labels and buttons created above.
    Carregar(0, QString());
}

// Refills the lists for a terminal code, with 0 meaning no code filter, and a description, with
// empty meaning no description filter.
void TfrmConsSituPDV::Carregar(int codigo, const QString &descricao)
{
    TMDCore &md = ModuloAtual();
    SituacaoPDV::AtualizarIntervalo(md);
    const QString d = descricao.trimmed().compare(QStringLiteral("TODOS"), Qt::CaseInsensitive) == 0 ? QString() : descricao;
    auto carregar = [&](ModeloSituacaoPDV *m, char sit, QTableView *g, QLabel *vazio, QPushButton *botao) {
        m->definir(SituacaoPDV::Listar(md, sit, codigo, d));
        const bool tem = !m->linhas.empty();
        // The grid is disabled as well as hidden, because Consultar uses isEnabled() to decide
        // which list may take the focus.
        g->setEnabled(tem);
        g->setVisible(tem);
        vazio->setVisible(!tem);
        if (botao)
            botao->setEnabled(tem);
        // selectRow also sets the current index, which reduzir and fechar read; after the model
        // reset there would be none.
        if (tem)
            g->selectRow(0);
    };
    // The letter picks the situation to list: A for the open, R for the reduced and F for the
    // closed terminals. The closed list has no button to switch.
    carregar(m_abertos, 'A', grdAbertos, lblAbertos, btnReduzir);
    carregar(m_reduzidos, 'R', grdReduzidos, lblReduzidos, btnFechar);
    carregar(m_fechados, 'F', grdFechados, lblFechados, nullptr);
    // The day list ignores both filters and gets no preselected row. Its rows reuse the structure
    // of the other lists, with the fields it does not show left empty or 0.
    if (MDSettings(md).bCFG_LOJA24H) {
        const std::vector<DiaLoja24h> dias = SituacaoPDV::ListarDias24h(md);
        std::vector<LinhaSituacaoPDV> linhas;
        for (const DiaLoja24h &x : dias)
            linhas.push_back({x.CAI_DATA, x.PDV_CODIGO, QString(), 0, QString()});
        m_loja24h->definir(std::move(linhas));
        const bool tem = !dias.empty();
        grdLoja24h->setEnabled(tem);
        grdLoja24h->setVisible(tem);
        lblLoja24h->setVisible(!tem);
        btnEncerrarPDV->setEnabled(tem);
        lblDiasAbertos->setText(QStringLiteral("Dia(s) Aberto(s): ") + SituacaoPDV::DiasAbertos(dias));
    }
}

// The code takes precedence over the description: with "0012" typed, Carregar gets 12 and an empty
// description, whatever the other field holds. Text that does not convert to a number above 0
// leaves the lists as they were.
void TfrmConsSituPDV::Consultar()
{
    const QString codigo = edtCodiPDV->text().trimmed();
    if (!codigo.isEmpty()) {
        const int n = codigo.toInt();
        if (n > 0)
            Carregar(n, QString());
    } else {
        Carregar(0, edtDescPDV->text());
    }
    // The focus goes to the open list first and then to the reduced one, so that Enter can act on
    // a row at once. If both are empty it stays where it is.
    if (grdAbertos->isEnabled())
        grdAbertos->setFocus();
    else if (grdReduzidos->isEnabled())
        grdReduzidos->setFocus();
}

void TfrmConsSituPDV::reduzir()
{
    const QModelIndex i = grdAbertos->currentIndex();
    if (!i.isValid() || m_abertos->linhas.empty())
        return;
    // The code is copied out before the question, so a reload of the list in the meantime cannot
    // change which terminal is acted on.
    const int pdv = m_abertos->linhas.at(size_t(i.row())).PDV_CODIGO;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realizar a redução de caixa do PDV ") + QString::number(pdv) + QStringLiteral(" ?")))
        return;
    MenuOperacional::Chamar(MenuOperacionalServicos::instancia().reducaoCaixaPainel, pdv, QStringLiteral("Redução de Caixa"));
    // Both filters are cleared so that the reload shows every terminal, including this one in
    // whatever list it now belongs to. A refused confirmation returns earlier and keeps the
    // filters.
    edtCodiPDV->clear();
    edtDescPDV->clear();
    Carregar(0, QString());
    grdAbertos->setFocus();
}

// Follows the same steps as reduzir, but on the reduced list: the current row gives the code, the
// user confirms, and the full lists are read again after the call.
void TfrmConsSituPDV::fechar()
{
    const QModelIndex i = grdReduzidos->currentIndex();
    if (!i.isValid() || m_reduzidos->linhas.empty())
        return;
    const int pdv = m_reduzidos->linhas.at(size_t(i.row())).PDV_CODIGO;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realizar o fechamento de caixa do PDV ") + QString::number(pdv) + QStringLiteral(" ?")))
        return;
    MenuOperacional::Chamar(MenuOperacionalServicos::instancia().fechatoCaixaPainel, pdv, QStringLiteral("Fechamento de Caixa"));
    edtCodiPDV->clear();
    edtDescPDV->clear();
    Carregar(0, QString());
    grdReduzidos->setFocus();
}

void TfrmConsSituPDV::encerrarPDV()
{
    const QModelIndex i = grdLoja24h->currentIndex();
    if (!i.isValid() || m_loja24h->linhas.empty())
        return;
    const LinhaSituacaoPDV &l = m_loja24h->linhas.at(size_t(i.row()));
    // The rules decide from the day and the terminal whether the closing may start; no question is
    // asked here. The lists are reloaded either way.
    if (SituacaoPDV::PodeEncerrarPDV(ModuloAtual(), l.CAI_DATA, l.PDV_CODIGO))
        MenuOperacional::Chamar(MenuOperacionalServicos::instancia().encerramentoDia, l.PDV_CODIGO, QStringLiteral("Encerramento de Dia"));
    Carregar(0, QString());
}

bool TfrmConsSituPDV::eventFilter(QObject *o, QEvent *e)
{
    // Touching a filter field starts a new filter: both fields are emptied; on a touch terminal the
    // code field brings up the numeric keypad, whose Enter runs the search.
    if (e->type() == QEvent::MouseButtonPress && (o == edtCodiPDV || o == edtDescPDV)) {
        edtCodiPDV->clear();
        edtDescPDV->clear();
        // Queued so that the field finishes handling the mouse press before the modal keypad
        // opens.
        if (o == edtCodiPDV && MDIdentity(ModuloAtual()).bPDV_TOUCHOPERACIONAL)
            QMetaObject::invokeMethod(this, &TfrmConsSituPDV::tecladoCodigo, Qt::QueuedConnection);
        // The description field opens its whole list at once: a touch terminal has no keys to
        // type into it.
        if (o == edtDescPDV) {
            // The field was emptied by code, which does not trigger textEdited, so the list has to
            // be refilled here or it would still hold the matches of the previous text.
            if (auto *lista = qobject_cast<QStringListModel *>(edtDescPDV->completer()->model()))
                lista->setStringList(SituacaoPDV::ListaDescricoes(ModuloAtual(), QString()));
            QMetaObject::invokeMethod(
                this, [this] { if (edtDescPDV->completer()) edtDescPDV->completer()->complete(); }, Qt::QueuedConnection);
        }
    }
    // The press is passed on and not consumed, so the field still gets its focus and cursor.
    return QDialog::eventFilter(o, e);
}

void TfrmConsSituPDV::tecladoCodigo()
{
    QString codigo = edtCodiPDV->text();
    // On cancel the field is left alone and no search runs.
    if (!TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Painel de situação PDV(s)"), QStringLiteral("PDV"), codigo, false, true))
        return;
    // The result is cut to the field's limit of 4 characters: "12345" would become "1234".
    edtCodiPDV->setText(codigo.left(edtCodiPDV->maxLength()));
    Consultar();
}

// Receives the keys that the focused widget did not use, so Escape and F2 work from the grids as
// well as from the filter fields.
void TfrmConsSituPDV::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_F2: Consultar(); return;
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmConsSituPDV::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background image is requested at the dialog's current size, so it follows a resize. The
    // labels are made transparent in the style sheet to let it show through.
    p.drawPixmap(rect(), MendroInterface->ImageMainCad(size()));
}

void TfrmConsSituPDV::ExibirForm()
{
    // The dialog lives on the stack for the length of exec(), so its timer and models end with it.
    // No result is returned, since the operations are started from inside the panel.
    TfrmConsSituPDV frm;
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
