/*
 * Maps key presses on the bulk screens to callbacks that the caller supplies in TeclasLote and
 * TeclasCampos, and builds the footer whose captions name the same function keys. Both handlers
 * hold no state: they read the focus and the panel's visibility at each press and return whether
 * the key was consumed.
 */
#include "backoffice/catalogue/ui/TeclasLote.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

bool TratarTeclaLote(const QKeyEvent *e, const TeclasLote &t)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool aberto = t.avancado && t.avancado->isVisible();
    switch (e->key()) {
    case Qt::Key_F5:
        // The callbacks are called without a test, so they must be set: an empty std::function
        // would throw here.
        aberto ? t.executar() : t.salvar();
        return true;
    case Qt::Key_F6:
        aberto ? t.fecharAvancado() : t.abrirAvancado();
        return true;
    case Qt::Key_F7:
        // A set podeFechar decides alone, even with the panel open; F7 is consumed also when it
        // refuses.
        if (t.podeFechar ? t.podeFechar() : !aberto)
            t.fechar();
        return true;
    case Qt::Key_F8:
        if (!aberto && t.btnCancelar && t.btnCancelar->isEnabled())
            t.cancelar();
        return true;
    default:
        return false;
    }
}

namespace {
// Entries are tried in order and the first match ends the search, so an entry with a null campo
// has to come last: those after it can never run.
bool executarPrimeira(const std::vector<TeclaCampo> &entradas)
{
    for (const TeclaCampo &t : entradas)
        if (!t.campo || t.campo->hasFocus()) {
            t.acao();
            return true;
        }
    return false;
}
} // namespace

bool TratarTeclaCampos(const QKeyEvent *e, const TeclasCampos &t)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_F2:
        (void)executarPrimeira(t.f2);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!executarPrimeira(t.enter) && !(t.grade && t.grade->hasFocus()))
            t.mover(true);
        return true;
    case Qt::Key_Escape:
        if (!t.esc)
            return false;
        if (t.fecharComEsc && t.fecharComEsc->hasFocus())
            t.fechar();
        else
            t.mover(false);
        return true;
    default:
        return false;
    }
}

BotoesLote RodapeLote(QWidget *pai, QBoxLayout *raiz)
{
    BotoesLote b;
    b.avancado = EscolhaCatalogoVenda::Botao(pai, "btnAvancado", QStringLiteral("Avançado [F6]"));
    b.salvar = EscolhaCatalogoVenda::Botao(pai, "btnSalvar", QStringLiteral("Salvar [F5]"));
    b.cancelar = EscolhaCatalogoVenda::Botao(pai, "btnCancelar", QStringLiteral("Cancelar [F8]"));
    b.fechar = EscolhaCatalogoVenda::Botao(pai, "btnFechar", QStringLiteral("Fechar [F7]"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(b.avancado);
    rodape->addStretch();
    rodape->addWidget(b.salvar);
    rodape->addWidget(b.cancelar);
    rodape->addWidget(b.fechar);
    raiz->addLayout(rodape);
    return b;
}
