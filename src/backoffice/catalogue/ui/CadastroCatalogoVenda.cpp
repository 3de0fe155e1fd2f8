/*
 * Drives a registration screen between browsing ('B'), inserting ('I') and editing ('E').
 * AnalisarModoTabela turns the typed code into one of the last two, using the derived screen's
 * hooks to load, clear and focus, and VoltarNavegacao leads back to browsing.
 */
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

bool CadastroCatalogoVenda::PrepararLojas(TCadPadrao &frm, const QString &sFrmName)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, sFrmName))
        return false;
    frm.cbxLoja()->addItems(lojas);
    frm.cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

void CadastroCatalogoVenda::showEvent(QShowEvent *e)
{
    TCadPadrao::showEvent(e);
    AjustarPermissao();
    // A store chosen later runs the base's choice first (connected before this one).
    if (!property("ajusteLigado").toBool()) {
        // The screen may be shown many times; this mark keeps the connection from being made again
        // on each showing.
        setProperty("ajusteLigado", true);
        connect(cbxLoja(), &QComboBox::activated, this, [this] { AjustarPermissao(); });
    }
}

void CadastroCatalogoVenda::keyPressEvent(QKeyEvent *e)
{
    // CampoSalvar() is tested for null first: with no such field and no focused widget, both sides
    // would be null and Enter would save.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && CampoSalvar() && focusWidget() == CampoSalvar()) {
        btnSalvarClick();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        QWidget *foco = focusWidget();
        if (foco == edtCodigo() && pnlLoja()->isVisible() && pnlLoja()->isEnabled()) {
            cbxLoja()->setFocus();
            return;
        }
        // While browsing, Esc falls through to the base class instead of stepping back.
        if (foco != edtCodigo() && foco != cbxLoja() && cEstadoTabela != QLatin1Char('B')) {
            focusPreviousChild();
            return;
        }
    }
    TCadPadrao::keyPressEvent(e);
}

void CadastroCatalogoVenda::VoltarNavegacao()
{
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    edtCodigo()->setFocus();
    edtCodigoEnter();
}

bool CadastroCatalogoVenda::ConfirmarGravacao()
{
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(Untfuncoes::DescEstadoTabela(cEstadoTabela))))
        return true;
    if (!MantemModoAoRecusarGravacao())
        VoltarNavegacao();
    return false;
}

// bOk stays false unless the analysis reaches its end, so each early return leaves it refused.
void CadastroCatalogoVenda::AnalisarModoTabela(bool Incluir)
{
    bOk = false;
    if (Incluir && iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        VoltarNavegacao();
        return;
    }
    const QString texto = edtCodigo()->text().trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const qint64 cod = texto.toLongLong(&numero);
    // The upper bound also keeps the later conversion to int from losing digits.
    if (!numero || cod < 1 || cod > CodigoMaximo()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código inválido."));
        // setFocus on a field that already has the focus sends no focus event, so the enter
        // handler is called directly.
        if (edtCodigo()->hasFocus())
            edtCodigoEnter();
        else
            edtCodigo()->setFocus();
        return;
    }
    bool encontrado = false;
    if (!CarregarRegistro(int(cod), encontrado))
        return;
    if (encontrado) {
        // The question is asked only for "Incluir"; otherwise an existing code goes straight to
        // editing.
        if (Incluir && !Untfuncoes::Confirmar(PerguntaExistente(texto))) {
            if (edtCodigo()->hasFocus())
                edtCodigoEnter();
            else
                edtCodigo()->setFocus();
            return;
        }
        cEstadoTabela = QLatin1Char('E');
    } else {
        // Needed besides the test at the top, because an unknown code leads to an insertion even
        // when Incluir is false.
        if (iPermissao < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            VoltarNavegacao();
            return;
        }
        // Clearing comes first, or it would wipe the defaults that NovoRegistro sets.
        LimparDados();
        NovoRegistro();
        cEstadoTabela = QLatin1Char('I');
    }
    bOk = true;
    EstadoBotao();
    if (QWidget *w = PrimeiroCampo())
        w->setFocus();
}
