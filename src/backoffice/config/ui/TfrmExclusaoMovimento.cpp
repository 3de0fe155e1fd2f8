#include "backoffice/config/ui/TfrmExclusaoMovimento.h"

#include "backoffice/config/movimento/ExclusaoMovimento.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "kit/AtalhoMenuFiscal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString PermissaoExclusao = QStringLiteral("frmExclusaoMovimento");
}

void TfrmExclusaoMovimento::ExibirForm()
{
    TfrmExclusaoMovimento frm;
    if (!frm.Preparar())
        return;
    frm.execSobreFundo();
}

TfrmExclusaoMovimento::TfrmExclusaoMovimento()
    : DialogoMendro(QStringLiteral("Exclusão Movimento"))
{
    setObjectName(QStringLiteral("frmExclusaoMovimento"));
    auto *form = new QFormLayout;
    cbxLoja = new QComboBox;
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(320);
    form->addRow(QStringLiteral("Loja"), cbxLoja);
    dedData = new QLineEdit;
    dedData->setObjectName(QStringLiteral("dedData"));
    dedData->setInputMask(QStringLiteral("99/99/9999"));
    form->addRow(QStringLiteral("Data Final"), dedData);
    layoutCorpo()->addLayout(form);
    const BotoesConfirmar botoes = adicionarConfirmarCancelar(QSize(140, 36));
    btnConfirmar = botoes.confirmar;
    btnConfirmar->setText(QStringLiteral("Confirmar [F5]"));
    btnFechar = botoes.cancelar;
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setText(QStringLiteral("Fechar [F7]"));
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    // F12 and a click on the status line open the fiscal menu
    (void)Untfuncoes::LigarMenuFiscalComStatus(this);
}

bool TfrmExclusaoMovimento::Preparar()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, PermissaoExclusao) || lojas.isEmpty())
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLojaClick();
    return true;
}

void TfrmExclusaoMovimento::cbxLojaClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (loja <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    MDIdentity->iLOJ_CODIGO = loja;
    dedData->setFocus();
}

void TfrmExclusaoMovimento::btnConfirmarClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (loja <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    const QDate data = QDate::fromString(dedData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Data inválida."));
        dedData->setFocus();
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realmente fazer a exclusão dos movimentos com data até ")
                               + data.toString(QStringLiteral("dd/MM/yyyy")),
                               false, 1))
        return;
    MDIdentity->iLOJ_CODIGO = loja;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false);
    const ExclusaoMovimento::Resultado r = ExclusaoMovimento::Excluir(ModuloAtual(), loja, data);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, false);
    if (!r.ok) {
        // The run is one transaction: nothing was deleted.
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível fazer a exclusão de movimento."));
        return;
    }
    // What went and what stayed goes to the general log; the screen says only that it is done.
    MDLogs->GravarLogTXT(QStringLiteral("Exclusão de movimento até %1 - %2")
                             .arg(data.toString(QStringLiteral("dd/MM/yyyy")), ExclusaoMovimento::Relatorio(r).replace(QLatin1Char('\n'), QStringLiteral("; "))));
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A exclusão de movimento foi realizada com sucesso."));
}

void TfrmExclusaoMovimento::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    switch (e->key()) {
    case Qt::Key_F5:
        btnConfirmarClick();
        return;
    case Qt::Key_F7:
        reject();
        return;
    case Qt::Key_Escape:
        focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
