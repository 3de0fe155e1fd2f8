#include "cash/ui/TfrmGeraArquInte.h"

#include "cash/reports/DialogosRelatorio.h"
#include "cash/ui/MolduraRelatorio.h"
#include "core/Untfuncoes_date.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using RelatorioCaixa::GeraArquInteRegras;

TfrmGeraArquInte::TfrmGeraArquInte(std::unique_ptr<GeraArquInteRegras> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    const auto moldura = MolduraRelatorio::Abrir(this, QStringLiteral("frmGeraArquInte"), QStringLiteral("Gerar Arquivos de Integração"));
    QGridLayout *g = moldura.g;
    lblLoja = new QLabel(m_regras->nomeLoja, this);
    lblLoja->setObjectName(QStringLiteral("lblLoja"));
    dedDataIni = new QLineEdit(this);
    dedDataIni->setObjectName(QStringLiteral("dedDataIni"));
    dedDataIni->setInputMask(QStringLiteral("99/99/9999"));
    dedDataFim = new QLineEdit(this);
    dedDataFim->setObjectName(QStringLiteral("dedDataFim"));
    dedDataFim->setInputMask(QStringLiteral("99/99/9999"));
    ckbCaixaDiario = new QCheckBox(QStringLiteral("Caixa Diário"), this);
    ckbCaixaDiario->setObjectName(QStringLiteral("ckbCaixaDiario"));
    ckbCaixaDiario->setEnabled(m_regras->diarioHabilitado);
    ckbFechamento = new QCheckBox(QStringLiteral("Fechamento de caixa"), this);
    ckbFechamento->setObjectName(QStringLiteral("ckbFechamento"));
    ckbFechamento->setEnabled(m_regras->fechamentoHabilitado);
    g->addWidget(lblLoja, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Período de"), this), 1, 0);
    g->addWidget(dedDataIni, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("até"), this), 1, 2);
    g->addWidget(dedDataFim, 1, 3);
    g->addWidget(ckbCaixaDiario, 2, 0, 1, 2);
    g->addWidget(ckbFechamento, 2, 2, 1, 2);
    auto *nota = new QLabel(
        QStringLiteral("Atenção, datas que o caixa não foi fechado ou encerrado não irão gerar arquivos de integração."), this);
    nota->setWordWrap(true);
    g->addWidget(nota, 3, 0, 1, 4);
    const auto botoes = MolduraRelatorio::AdicionarBotoes(this, moldura, QStringLiteral("Confirmar [F6]"), QStringLiteral("btnFechar"));
    btnConfirmar = botoes.confirmar;
    btnFechar = botoes.fechar;
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGeraArquInte::Confirmar);
    dedDataIni->setFocus();
}

TfrmGeraArquInte::~TfrmGeraArquInte() = default;

void TfrmGeraArquInte::Confirmar()
{
    if (!btnConfirmar->isEnabled())
        return;
    (void)m_regras->Gerar(Untfuncoes::TextoParaData(dedDataIni->text()), Untfuncoes::TextoParaData(dedDataFim->text()),
                          ckbCaixaDiario->isChecked(), ckbFechamento->isChecked()); // the outcome is told to the operator
}

void TfrmGeraArquInte::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F6: Confirmar(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_F12: Untecf::MenuFiscal(); return;
        case Qt::Key_Escape: focusPreviousChild(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: focusNextChild(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmGeraArquInte::ExibirForm()
{
    auto regras = std::make_unique<GeraArquInteRegras>();
    if (!regras->Entrar())
        return;
    TfrmGeraArquInte frm(std::move(regras));
    frm.exec();
}
