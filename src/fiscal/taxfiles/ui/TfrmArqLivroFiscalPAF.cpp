#include "fiscal/taxfiles/ui/TfrmArqLivroFiscalPAF.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/store/TMDLojas.h"
#include "fiscal/taxfiles/ArquivosPeriodo.h"
#include "shell/kit/Barras.h"
#include "shell/kit/ShellHooks.h"
#include "shell/kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ArquivosPeriodo::Foco;

namespace {

QLineEdit *campoData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_")); // digits only
    e->setFixedWidth(110);
    return e;
}

// The title bar, the status bar with its fiscal-menu panel (clickable when the menu is offered)
// and the two buttons every legal dialog shares.
QLabel *barraStatus(QDialog &d, QVBoxLayout *v)
{
    auto *s = new QLabel(QStringLiteral("F12 - Menu Fiscal"), &d);
    s->setObjectName(QStringLiteral("statusBar"));
    s->setFrameShape(QFrame::StyledPanel);
    s->setVisible(MDConfigFiscal->gb_ExibMenuFisc);
    s->installEventFilter(&d);
    v->addWidget(s);
    return s;
}

QHBoxLayout *botoes(QDialog &d, QPushButton *&salvar, const QString &legenda, QPushButton *&sair)
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(20, 0, 20, 12);
    salvar = new QPushButton(legenda, &d);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    sair = new QPushButton(QStringLiteral("Fechar [F7]"), &d);
    sair->setObjectName(QStringLiteral("btnSair"));
    h->addStretch();
    h->addWidget(salvar);
    h->addWidget(sair);
    QObject::connect(sair, &QPushButton::clicked, &d, &QDialog::reject);
    return h;
}

// F7 closes, F12 opens the fiscal menu, Esc steps back; `gerar` on its key.
bool teclaComum(QDialog &d, QKeyEvent *e, int teclaGerar, const std::function<void()> &gerar)
{
    if (e->modifiers() != Qt::NoModifier)
        return false;
    if (e->key() == teclaGerar)
        gerar();
    else if (e->key() == Qt::Key_F7)
        d.reject();
    else if (e->key() == Qt::Key_F12)
        (void)Untfuncoes::MenuFiscal();
    else if (e->key() == Qt::Key_Escape)
        d.focusWidget() ? (void)d.focusWidget()->previousInFocusChain()->setFocus() : (void)0;
    else
        return false;
    return true;
}

bool cliqueMenuFiscal(QObject *o, QEvent *e, QLabel *status)
{
    if (o == status && e->type() == QEvent::MouseButtonRelease && MDConfigFiscal->gb_ExibMenuFisc) {
        (void)Untfuncoes::MenuFiscal();
        return true;
    }
    return false;
}

} // namespace

TfrmArqLivroFiscalPAF::TfrmArqLivroFiscalPAF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArqLivroFiscalPAF"));
    const QString titulo = QStringLiteral("Gerar Arquivo Magnético - Ato Cotepe 35-2005");
    setWindowTitle(titulo);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, titulo, false);
    v->addWidget(barra);

    auto *f = new QFormLayout;
    f->setContentsMargins(20, 8, 20, 8);
    pnlLoja = new QWidget(this);
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *fl = new QHBoxLayout(pnlLoja);
    fl->setContentsMargins(0, 0, 0, 0);
    cbxLoja = new QComboBox(pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setToolTip(QStringLiteral("Selecione uma loja."));
    cbxLoja->setMinimumWidth(260);
    fl->addWidget(cbxLoja);
    pnlLoja->setEnabled(false);
    f->addRow(QStringLiteral("Loja"), pnlLoja);
    dedInicio = campoData(this, "dedInicio");
    dedTermino = campoData(this, "dedTermino");
    f->addRow(QStringLiteral("Início"), dedInicio);
    f->addRow(QStringLiteral("Término"), dedTermino);
    cbxFinalidade = new QComboBox(this);
    cbxFinalidade->setObjectName(QStringLiteral("cbxFinalidade"));
    QStringList itens;
    if (ArquivosPeriodo::Finalidades(itens, m_finalidades))
        cbxFinalidade->addItems(itens);
    cbxFinalidade->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Finalidade"), cbxFinalidade);
    v->addLayout(f);
    v->addLayout(botoes(*this, btnSalvar, QStringLiteral("Salvar [F6]"), btnSair));
    statusBar = barraStatus(*this, v);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmArqLivroFiscalPAF::Salvar);
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] {
        const int codigo = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
        if (codigo > 0)
            MDIdentity->iLOJ_CODIGO = codigo;
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
    });
    for (QWidget *w : {static_cast<QWidget *>(cbxLoja), static_cast<QWidget *>(cbxFinalidade), static_cast<QWidget *>(dedInicio),
                       static_cast<QWidget *>(dedTermino)})
        w->installEventFilter(this);
    resize(520, 240);
}

bool TfrmArqLivroFiscalPAF::PreencherLojas()
{
    QStringList lojas;
    TMDCore &md = ModuloAtual();
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, objectName()))
        return false;
    cbxLoja->addItems(lojas);
    pnlLoja->setEnabled(MDIdentity(md).bMultiLoja);
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

void TfrmArqLivroFiscalPAF::Salvar()
{
    const int i = cbxFinalidade->currentIndex();
    const int finalidade = i >= 0 && i < m_finalidades.size() ? m_finalidades.at(i) : -1;
    switch (ArquivosPeriodo::GerarLFE(MDIdentity->iLOJ_CODIGO, dedInicio->text(), dedTermino->text(), finalidade)) {
    case Foco::Inicio: dedInicio->setFocus(); break;
    case Foco::Termino: dedTermino->setFocus(); break;
    case Foco::Finalidade: cbxFinalidade->setFocus(); break;
    case Foco::Nenhum: break;
    }
}

void TfrmArqLivroFiscalPAF::keyPressEvent(QKeyEvent *e)
{
    if (!teclaComum(*this, e, Qt::Key_F6, [this] { Salvar(); }))
        QDialog::keyPressEvent(e);
}

bool TfrmArqLivroFiscalPAF::eventFilter(QObject *o, QEvent *e)
{
    if (cliqueMenuFiscal(o, e, statusBar))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (o == cbxLoja || o == cbxFinalidade)
                Salvar();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmArqLivroFiscalPAF::ExibirForm()
{
    TfrmArqLivroFiscalPAF frm;
    if (!frm.PreencherLojas())
        return;
    frm.exec();
}

TfrmArqVendaPeriodo::TfrmArqVendaPeriodo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArqVendaPeriodo"));
    const QString titulo = QStringLiteral("Vendas do período");
    setWindowTitle(titulo);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, titulo, false);
    v->addWidget(barra);
    auto *grupo = new QGroupBox(QStringLiteral("Vendas do período"), this);
    grupo->setObjectName(QStringLiteral("rdgOpcao"));
    auto *gl = new QVBoxLayout(grupo);
    rbConvenio = new QRadioButton(QStringLiteral("Convênio 57/95"), grupo);
    rbAtoCotepe = new QRadioButton(QStringLiteral("Ato COTEPE/ICMS 09/08"), grupo);
    rbConvenio->setChecked(true);
    gl->addWidget(rbConvenio);
    gl->addWidget(rbAtoCotepe);
    auto *f = new QFormLayout;
    f->setContentsMargins(20, 8, 20, 8);
    f->addRow(grupo);
    dedInicio = campoData(this, "dedInicio");
    dedTermino = campoData(this, "dedTermino");
    f->addRow(QStringLiteral("Início"), dedInicio);
    f->addRow(QStringLiteral("Término"), dedTermino);
    v->addLayout(f);
    v->addLayout(botoes(*this, btnSalvar, QStringLiteral("Salvar [F5]"), btnSair));
    statusBar = barraStatus(*this, v);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmArqVendaPeriodo::Salvar);
    for (QRadioButton *r : {rbConvenio, rbAtoCotepe})
        connect(r, &QRadioButton::clicked, dedInicio, qOverload<>(&QWidget::setFocus));
    dedInicio->installEventFilter(this);
    dedTermino->installEventFilter(this);
    resize(420, 260);
}

void TfrmArqVendaPeriodo::Salvar()
{
    const auto tipo = rbAtoCotepe->isChecked() ? ArquivosPeriodo::Layout::AtoCotepe0908 : ArquivosPeriodo::Layout::Convenio5795;
    switch (ArquivosPeriodo::GerarVendasPeriodo(tipo, dedInicio->text(), dedTermino->text())) {
    case Foco::Inicio: dedInicio->setFocus(); break;
    case Foco::Termino: dedTermino->setFocus(); break;
    default: break;
    }
}

void TfrmArqVendaPeriodo::keyPressEvent(QKeyEvent *e)
{
    if (!teclaComum(*this, e, Qt::Key_F5, [this] { Salvar(); }))
        QDialog::keyPressEvent(e);
}

bool TfrmArqVendaPeriodo::eventFilter(QObject *o, QEvent *e)
{
    if (cliqueMenuFiscal(o, e, statusBar))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (o == dedTermino)
                Salvar();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmArqVendaPeriodo::ExibirForm()
{
    TfrmArqVendaPeriodo frm;
    frm.exec();
}
