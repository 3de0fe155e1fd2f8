#pragma once
// What the registrations of sale types, observations and touch-screen groups add to the
// registration base: the mode analysis that asks before "Incluir" edits an existing code, the
// save question, the store list refused before the screen shows, and the access level lowered
// while the head office owns the data.
#include "kit/TCadPadrao.h"

#include <limits>

class CadastroCatalogoVenda : public TCadPadrao
{
    Q_OBJECT
public:
    using TCadPadrao::TCadPadrao;

    void AnalisarModoTabela(bool Incluir) override;

    // Fills the store list of the screen for its permission key; false (the access-denied
    // message shown) when the user may open it in no store: the screen is not shown.
    static bool PrepararLojas(TCadPadrao &frm, const QString &sFrmName);

protected:
    // "Já existe ... com o código N. Deseja alterá-lo?"
    virtual QString PerguntaExistente(const QString &codigo) const = 0;
    // The defaults of a new record ("Ativo" ticked...).
    virtual void NovoRegistro() {}
    // The field that takes the focus after the analysis.
    virtual QWidget *PrimeiroCampo() const = 0;
    // The highest code the table holds.
    virtual int CodigoMaximo() const { return std::numeric_limits<int>::max(); }
    // Lowers the level where the data belong to the head office; run after each store choice.
    virtual void AjustarPermissao() {}
    // The form's last field, where Enter saves the record; none by default.
    virtual QWidget *CampoSalvar() const { return nullptr; }

    // "Confirma a inclusão?" / "Confirma a alteração?"; No returns to browsing, unless the
    // screen keeps its mode on No.
    bool ConfirmarGravacao();
    virtual bool MantemModoAoRecusarGravacao() const { return false; }
    // Back to browsing with the focus on the code (which proposes the next code).
    void VoltarNavegacao();

    void showEvent(QShowEvent *e) override;
    // Esc: from the code to the store list (when the user may choose the store), from the store
    // list it closes, elsewhere back one field. Enter in the last field saves.
    void keyPressEvent(QKeyEvent *e) override;
};
