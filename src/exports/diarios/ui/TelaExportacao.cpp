#include "exports/diarios/ui/TelaExportacao.h"
#include "core/EscolhaArquivo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "reports/ui/TelaRelatorio.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ExportacoesDiarias {

TelaExportacao::TelaExportacao(const Definicao &d, QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *v = Relatorios::MontarJanela(*this, d.nomeForm, d.titulo, lblTitulo);
    resize(560, 230);

    auto *corpo = new QWidget(this);
    auto *vc = new QVBoxLayout(corpo);
    auto *pnlLoja = new QHBoxLayout;
    pnlLoja->addWidget(new QLabel(QStringLiteral("Loja"), corpo));
    cbxLoja = new QComboBox(corpo);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setToolTip(QStringLiteral("Selecione uma loja."));
    cbxLoja->setMinimumWidth(260);
    pnlLoja->addWidget(cbxLoja);
    pnlLoja->addStretch();
    vc->addLayout(pnlLoja);
    pnlPeriodo = new QWidget(corpo);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    auto *hp = new QHBoxLayout(pnlPeriodo);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(new QLabel(d.periodo ? QStringLiteral("Período") : QStringLiteral("Data"), pnlPeriodo));
    dedInicial = Relatorios::CampoData(pnlPeriodo, QStringLiteral("dedInicial"));
    hp->addWidget(dedInicial);
    auto *lblA = new QLabel(QStringLiteral("à"), pnlPeriodo);
    hp->addWidget(lblA);
    dedFinal = Relatorios::CampoData(pnlPeriodo, QStringLiteral("dedFinal"));
    hp->addWidget(dedFinal);
    if (!d.periodo) {
        lblA->hide();
        dedFinal->hide();
    }
    hp->addStretch();
    vc->addWidget(pnlPeriodo);
    pnlArquivo = new QWidget(corpo);
    pnlArquivo->setObjectName(QStringLiteral("pnlArquivo"));
    auto *ha = new QHBoxLayout(pnlArquivo);
    ha->setContentsMargins(0, 0, 0, 0);
    ha->addWidget(new QLabel(d.rotuloArquivo, pnlArquivo));
    edtArquivo = new QLineEdit(pnlArquivo);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setMinimumWidth(360);
    ha->addWidget(edtArquivo, 1);
    btnArquivo = new QPushButton(QStringLiteral("..."), pnlArquivo);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    // as narrow as its caption lets it, the whole "..." showing
    btnArquivo->setSizePolicy(QSizePolicy::Fixed, btnArquivo->sizePolicy().verticalPolicy());
    btnArquivo->setFocusPolicy(Qt::NoFocus);
    btnArquivo->setVisible(d.pasta);
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        const QString p = Untfuncoes::EscolherPasta(QStringLiteral("Selecione a pasta"), edtArquivo->text());
        if (!p.isEmpty())
            edtArquivo->setText(p);
    });
    ha->addWidget(btnArquivo);
    vc->addWidget(pnlArquivo);
    m_corpo = vc;
    vc->addStretch();
    v->addWidget(corpo, 1);

    QHBoxLayout *hb = Relatorios::Rodape(*this, v, 120);
    QWidget *pnlBrowser = hb->parentWidget();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), pnlBrowser);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    hb->addWidget(btnConfirmar);
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), pnlBrowser);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    hb->addWidget(btnSair);
    statusBar = Relatorios::BarraStatus(*this, v);

    // The store chosen becomes the store the program works on; the focus stays on the combo.
    connect(cbxLoja, &QComboBox::activated, this, [this] {
        const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
        if (loja > 0)
            MDIdentity(ModuloAtual()).iLOJ_CODIGO = loja;
        else
            Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
    });
    for (QWidget *w : {static_cast<QWidget *>(cbxLoja), static_cast<QWidget *>(dedInicial), static_cast<QWidget *>(dedFinal),
                       static_cast<QWidget *>(edtArquivo)})
        w->installEventFilter(this);
    setTabOrder(cbxLoja, dedInicial);
    setTabOrder(dedInicial, dedFinal);
    setTabOrder(dedFinal, edtArquivo);
}

bool TelaExportacao::PopularLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, objectName()))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

void TelaExportacao::focar(ArquivoDiario::Foco Campo)
{
    using ArquivoDiario::Foco;
    QLineEdit *w = Campo == Foco::Inicial ? dedInicial : Campo == Foco::Final ? dedFinal : Campo == Foco::Arquivo ? edtArquivo : nullptr;
    if (!w || !w->isEnabled() || !w->isVisible())
        return;
    w->setFocus();
    w->selectAll();
}

bool TelaExportacao::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        if (auto *w = qobject_cast<QWidget *>(o))
            Untfuncoes::MudaCor(w, e->type() == QEvent::FocusIn ? QLatin1Char('E') : QLatin1Char('S'));
    return QDialog::eventFilter(o, e);
}

void TelaExportacao::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F5:
        btnConfirmarClick();
        return;
    case Qt::Key_F7:
        reject();
        return;
    case Qt::Key_F12:
        Untecf::MenuFiscal();
        return;
    case Qt::Key_Escape:
        if (focusWidget() == dedInicial)
            reject();
        else
            focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == edtArquivo)
            btnConfirmarClick();
        else
            focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace ExportacoesDiarias
