#include "backoffice/config/ui/TfrmConfigTipoVendaPDV.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDLojas.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {
const QString PermissaoTipoVendaPDV = QStringLiteral("frmConfigTipoVendaPDV");
constexpr int ColunaPDV = 2;
} // namespace

void TfrmConfigTipoVendaPDV::ExibirForm()
{
    TfrmConfigTipoVendaPDV frm;
    if (!frm.Preparar())
        return;
    frm.execSobreFundo();
}

TfrmConfigTipoVendaPDV::TfrmConfigTipoVendaPDV()
    : DialogoMendro(QStringLiteral("Configuração de PDV por Tipo de Venda"))
{
    setObjectName(QStringLiteral("frmConfigTipoVendaPDV"));
    cbxLoja = new QComboBox;
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    layoutCorpo()->addWidget(cbxLoja);
    grdTipoVenda = new QTableWidget(0, 4);
    grdTipoVenda->setObjectName(QStringLiteral("grdTipoVenda"));
    grdTipoVenda->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome Tipo de Venda"), QStringLiteral("PDV"),
                                             QStringLiteral("Descrição PDV")});
    grdTipoVenda->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdTipoVenda->setMinimumSize(620, 320);
    layoutCorpo()->addWidget(grdTipoVenda);
    pnlAvancado = new QGroupBox(QStringLiteral("Alterar Todos os Tipos de Venda"));
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *la = new QHBoxLayout(pnlAvancado);
    cbxPDVAvancado = new QComboBox;
    cbxPDVAvancado->setObjectName(QStringLiteral("cbxPDVAvancado"));
    btnExecutar = new QPushButton(QStringLiteral("Executar [F5]"));
    btnCancelarAvancado = new QPushButton(QStringLiteral("Cancelar [F6]"));
    la->addWidget(cbxPDVAvancado, 1);
    la->addWidget(btnExecutar);
    la->addWidget(btnCancelarAvancado);
    pnlAvancado->hide();
    layoutCorpo()->addWidget(pnlAvancado);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSalvar = new QPushButton(QStringLiteral("Salvar [F5]"));
    btnAvancado = new QPushButton(QStringLiteral("Avançado [F6]"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar [F8]"));
    for (QPushButton *b : {btnSalvar, btnAvancado, btnFechar, btnCancelar})
        botoes->addWidget(b);
    layoutCorpo()->addLayout(botoes);
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)btnSalvarClick(); });
    connect(btnAvancado, &QPushButton::clicked, this, [this] { btnAvancadoClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { btnExecutarClick(); });
    connect(btnCancelarAvancado, &QPushButton::clicked, this, [this] { MostrarAvancado(false); });
    connect(grdTipoVenda, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (!m_preenchendo && it->column() == ColunaPDV)
            DefinirPDV(it->row(), it->text());
    });
    // Starting an edit of a terminal without full access is refused with its message.
    connect(grdTipoVenda, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem *it) {
        if (it && it->column() == ColunaPDV && iPermissao < 2)
            Untfuncoes::MensagemPermissaoNaoConcedida();
    });
    grdTipoVenda->installEventFilter(this);
    // Esc while a line is being edited: every unsaved change of the grid goes (the grid is read
    // again once the editor has closed).
    connect(grdTipoVenda->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint dica) {
                if (dica == QAbstractItemDelegate::RevertModelCache)
                    QMetaObject::invokeMethod(this, [this] { CarregarGrade(); }, Qt::QueuedConnection);
            });
    // F12 and a click on the status line open the fiscal menu
    (void)Untfuncoes::LigarMenuFiscalComStatus(this);
}

bool TfrmConfigTipoVendaPDV::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdTipoVenda && e->type() == QEvent::KeyPress && iPermissao < 2 && grdTipoVenda->currentColumn() == ColunaPDV) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() >= Qt::Key_1 && k->key() <= Qt::Key_9) || k->key() == Qt::Key_Backspace) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

bool TfrmConfigTipoVendaPDV::Preparar()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, PermissaoTipoVendaPDV) || lojas.isEmpty())
        return false;
    cbxLoja->addItems(lojas);
    m_multiLoja = MDIdentity(md).bMultiLoja;
    cbxLoja->setEnabled(m_multiLoja);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    cbxLojaClick();
    return true;
}

void TfrmConfigTipoVendaPDV::cbxLojaClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (loja <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
        return;
    }
    TMDCore &md = ModuloAtual();
    MDIdentity(md).iLOJ_CODIGO = loja;
    iPermissao = Untfuncoes::FiltrarUsuario(MDDatabase(md), loja, MDIdentity(md).sUSU_NOME, PermissaoTipoVendaPDV, true);
    // The grid always shows the store it will be saved under; once it is loaded the store waits
    // until "Cancelar [F8]" (a store with nothing to show leaves the choice free).
    m_loja = loja;
    CarregarGrade();
    cbxLoja->setEnabled(m_multiLoja && m_linhas.isEmpty());
}

void TfrmConfigTipoVendaPDV::Cancelar()
{
    if (!btnCancelar->isEnabled())
        return;
    CarregarGrade();
    cbxLoja->setEnabled(m_multiLoja);
}

void TfrmConfigTipoVendaPDV::MostrarAvancado(bool mostrar)
{
    if (mostrar)
        m_lojaHabilitada = cbxLoja->isEnabled();
    pnlAvancado->setVisible(mostrar);
    grdTipoVenda->setEnabled(!mostrar);
    cbxLoja->setEnabled(mostrar ? false : m_lojaHabilitada);
    btnFechar->setEnabled(!mostrar);
    for (QPushButton *b : {btnSalvar, btnAvancado, btnCancelar})
        b->setEnabled(!mostrar && !m_linhas.isEmpty());
}

void TfrmConfigTipoVendaPDV::CarregarGrade()
{
    TMDCore &md = ModuloAtual();
    m_terminais = ConfigTipoVendaPDV::Terminais(md, m_loja);
    m_linhas.clear();
    if (m_terminais.isEmpty())
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foram encontrado PDVs para configurar."));
    else
        m_linhas = ConfigTipoVendaPDV::Carregar(md, m_loja);
    cbxPDVAvancado->clear();
    for (const auto &t : m_terminais)
        cbxPDVAvancado->addItem(QStringLiteral("%1 - %2").arg(t.codigo).arg(t.descricao), t.codigo);
    cbxPDVAvancado->setCurrentIndex(-1);
    mostrarLinhas();
    for (QPushButton *b : {btnSalvar, btnAvancado, btnCancelar})
        b->setEnabled(!m_linhas.isEmpty());
}

void TfrmConfigTipoVendaPDV::mostrarLinhas()
{
    m_preenchendo = true;
    grdTipoVenda->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const auto &x = m_linhas[i];
        const QStringList textos{QString::number(x.tipoVenda), x.nomeTipoVenda, x.pdv > 0 ? QString::number(x.pdv) : QString(), x.descricaoPdv};
        for (int c = 0; c < 4; ++c) {
            auto *it = new QTableWidgetItem(textos[c]);
            Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // without full access an edit never starts: its attempt is told (eventFilter)
            if (c == ColunaPDV && iPermissao >= 2)
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            grdTipoVenda->setItem(i, c, it);
        }
    }
    m_preenchendo = false;
}

void TfrmConfigTipoVendaPDV::DefinirPDV(int linha, const QString &texto)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    auto &x = m_linhas[linha];
    const QString t = texto.trimmed();
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
    } else if (t.size() >= 5) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código de PDV inválido."));
    } else if (t.isEmpty()) {
        x.pdv = 0;
        x.descricaoPdv.clear();
    } else {
        bool achou = false;
        for (const auto &p : m_terminais)
            if (p.codigo == t.toInt() && QString::number(p.codigo) == t) {
                x.pdv = p.codigo;
                x.descricaoPdv = p.descricao;
                achou = true;
            }
        if (!achou)
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("PDV não cadastrado."));
    }
    mostrarLinhas(); // what was refused shows the code it had
}

bool TfrmConfigTipoVendaPDV::btnSalvarClick()
{
    if (m_linhas.isEmpty())
        return false;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false);
    const bool ok = ConfigTipoVendaPDV::Gravar(ModuloAtual(), m_loja, m_linhas);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, false);
    return ok;
}

void TfrmConfigTipoVendaPDV::btnAvancadoClick()
{
    if (m_linhas.isEmpty() || pnlAvancado->isVisible())
        return;
    MostrarAvancado(true);
    cbxPDVAvancado->setFocus();
}

void TfrmConfigTipoVendaPDV::btnExecutarClick()
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (cbxPDVAvancado->currentIndex() < 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione um PDV"));
        return;
    }
    const int pdv = cbxPDVAvancado->currentData().toInt();
    for (auto &x : m_linhas)
        for (const auto &t : m_terminais)
            if (t.codigo == pdv) {
                x.pdv = pdv;
                x.descricaoPdv = t.descricao;
            }
    mostrarLinhas();
    MostrarAvancado(false);
    grdTipoVenda->setFocus();
}

void TfrmConfigTipoVendaPDV::reject()
{
    if (!m_linhas.isEmpty() && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações?")))
        (void)btnSalvarClick();
    DialogoMendro::reject();
}

void TfrmConfigTipoVendaPDV::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    const bool avancado = pnlAvancado->isVisible();
    switch (e->key()) {
    case Qt::Key_F5:
        if (avancado)
            btnExecutarClick();
        else
            (void)btnSalvarClick();
        return;
    case Qt::Key_F6:
        if (avancado)
            btnCancelarAvancado->click();
        else
            btnAvancadoClick();
        return;
    case Qt::Key_F7:
        if (btnFechar->isEnabled())
            reject();
        return;
    case Qt::Key_Escape: {
        QWidget *foco = focusWidget();
        if (foco == cbxLoja) {
            reject();
        } else if (cbxLoja->isEnabled()) {
            cbxLoja->setFocus();
        } else if (foco && (foco == grdTipoVenda || grdTipoVenda->isAncestorOf(foco))) {
            // (Esc in a line's editor never comes here: the editor takes it, see closeEditor above)
            cbxLoja->setEnabled(m_multiLoja);
            reject();
        } else {
            focusPreviousChild();
        }
        return;
    }
    case Qt::Key_F8:
        if (!avancado)
            Cancelar();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
