/*
 * Gives a cash movement dialog its common behaviour: style sheet, footer, shared keys, painted
 * background and closing. A derived screen hands its entry object over through usarMovimento;
 * modo(), movimento() and reject() then work on that object, so the hand-over has to come before
 * any of them. Shared keys end in the virtual estornar and cancelar that the screen implements.
 */
#include "cash/ui/TelaMovimentoBase.h"

#include "cash/CashMovementEntry.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"
#include "printing/Untfuncoes_gaveta.h"
#include "kit/Atalho.h"
#include "kit/ShellHooks.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TelaMovimentoBase::TelaMovimentoBase(const QString &ModoGaveta, QWidget *parent) : QDialog(parent), m_modoGaveta(ModoGaveta)
{
}

QString TelaMovimentoBase::folhaEstilo()
{
    return MendroInterface->folhaEstilo()
         + QStringLiteral("#pnlFicha { background: white; border: 1px solid #c3cfdc; border-radius: 10px; }"
                          "QLabel { background: transparent; }"
                          "QLabel[papel=\"rotulo\"] { color: #44546a; font-weight: bold; }"
                          "QLineEdit[readOnly=\"true\"] { background: #eef2f7; }"
                          "#lbCancelada { color: #b00020; font-weight: bold; font-size: 16pt; }"
                          "#lbRodape { color: #44546a; font-weight: bold; padding: 4px 12px; }");
}

void TelaMovimentoBase::usarMovimento(CashMovementEntry &regras, const QString &tipoConsulta)
{
    // Just the address is kept, so the entry object must outlive this dialog.
    m_movimento = &regras;
    m_tipoConsulta = tipoConsulta;
}

char TelaMovimentoBase::modo() const
{
    // The mode is handed out as a character code, which lets a screen compare it with a literal
    // such as 'B'.
    return char(m_movimento->modo);
}

void TelaMovimentoBase::adicionarRodape(QVBoxLayout *coluna)
{
    lbRodape = new QLabel(this);
    lbRodape->setObjectName(QStringLiteral("lbRodape"));
    coluna->addWidget(lbRodape);
    m_pnlRodape = new QWidget(this);
    m_pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(m_pnlRodape, true, false);
    coluna->addWidget(m_pnlRodape);
}

bool TelaMovimentoBase::teclaComum(QKeyEvent *e)
{
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(m_modoGaveta, false);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_F4:
        // The button's enabled state is also the permission for its key: with the button disabled
        // F4 does nothing, yet it still counts as handled and goes no further.
        if (btExcluir->isEnabled())
            estornar();
        return true;
    case Qt::Key_F6:
        if (btCancelar->isEnabled())
            cancelar();
        return true;
    case Qt::Key_F12:
        // the fiscal-menu key of every screen, whatever the terminal offers on its footer
        (void)Untfuncoes::MenuFiscal();
        return true;
    default:
        return false;
    }
}

void TelaMovimentoBase::fechar()
{
    // The flag makes a later reject() skip Cancelar(). The qualified call below bypasses this
    // class's own reject(), which would call fechar() again without end.
    m_fechando = true;
    QDialog::reject();
}

void TelaMovimentoBase::reject()
{
    // Esc is told by each screen; a close from the window frame drops the entry.
    if (!m_fechando)
        m_movimento->Cancelar();
    fechar();
}

void TelaMovimentoBase::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // m_pnlRodape is null until adicionarRodape has run, so a screen calls that while it builds
    // its column.
    Untfuncoes::ExibirMenuFiscal(m_pnlRodape);
}

void TelaMovimentoBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), MendroInterface->ImageMainCad(size()));
}
