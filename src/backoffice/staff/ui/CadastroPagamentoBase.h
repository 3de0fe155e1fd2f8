#pragma once
// What the registration screens of payment methods, administrators, currencies and payment-form
// suggestions share beyond the registration base: the code analysis with the question on an
// existing code, the save question, the insert that moves to the next free code when another
// terminal took the typed one, the audit rows and the opening on the user's stores.
#include "core/db/SqlValue.h"
#include "kit/TCadPadrao.h"

class QLineEdit;

class CadastroPagamentoBase : public TCadPadrao
{
    Q_OBJECT
public:
    CadastroPagamentoBase(const QString &titulo, int modulo, QWidget *parent = nullptr);

    void AnalisarModoTabela(bool Incluir) override;

    // Fills the store list for the screen's permission key; false (the refusal shown) when the
    // user may open it in no store: the screen is then not shown.
    bool PrepararLojas();

    // Opens screen `Tela` under its permission key and code field, on the user's stores.
    template <class Tela>
    static void Exibir(const QString &sFrmName, const QString &CampoControle)
    {
        Untcadpadrao::SetFrmName(sFrmName);
        Untcadpadrao::SetCodControle(CampoControle);
        Tela frm;
        if (frm.PrepararLojas())
            frm.exec();
    }

protected:
    // The question asked by "Incluir [F3]" on an existing code, with %1 for the code.
    QString m_perguntaExiste;
    // The audit module of the screen and the separator of its audit text.
    int m_modulo;
    QString m_separadorLog = QStringLiteral(" - ");
    // The code analysis refuses "Incluir [F3]" and a new code below full access (off: the user
    // reaches the insert state and the base refuses the save).
    bool m_nivelNaAnalise = true;
    // A code of 0 is "Código inválido." (off: 0 does nothing, as an empty code).
    bool m_zeroInvalido = true;

    // A new code: true lets the insert state begin (the default refuses below full access).
    virtual bool PodeIncluirNovo();
    // Defaults of a new record, after the fields were cleared.
    virtual void NovoRegistro() {}
    // The field that takes the focus once a record is open.
    virtual QWidget *PrimeiroCampo() const = 0;
    // The name written in the audit text.
    virtual QString NomeLog() const = 0;

    // "Confirma a inclusão?" / "Confirma a alteração?".
    bool ConfirmarGravacao() const;
    // Runs the insert (its code bound as :CODIGO) in a transaction of its own, moving to the next
    // code while the key is taken; the stored code goes to the code field. False on any other error.
    bool InserirNoCodigoLivre(const QString &sql, SqlParams p);
    // Runs one statement in a transaction of its own; false when it failed (the error was shown).
    bool Executar(const QString &sql, const SqlParams &p);
    void GravarLog(int acao);
    // Below full access: the refusal, browsing again and the focus on the code.
    void Recusar();
    bool ExcluirRegistro() override;
    // Esc in the code goes back to the store list when the strip is open; Esc there closes.
    void keyPressEvent(QKeyEvent *e) override;
};

namespace CadastroPagamento {
// Text typed in upper case, as the registration screens keep names.
void Maiusculas(QLineEdit *e);
}
