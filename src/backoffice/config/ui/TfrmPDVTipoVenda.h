#pragma once
// "Tipo de Venda": the ten head-office sale-type codes of a terminal (counter, delivery, table,
// tab card, the same four for manual invoices, and the online-ordering delivery and take-out).
// It writes nothing: the terminal's registration stores the codes when it saves.
#include "kit/DialogoMendro.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmPDVTipoVenda : public DialogoMendro
{
    Q_OBJECT
public:
    // The codes in the order above; true and the codes changed only when confirmed.
    static bool ExibirForm(std::array<int, 10> &codigos);
    explicit TfrmPDVTipoVenda(const std::array<int, 10> &codigos);

    std::array<QLineEdit *, 10> edtCodigo{};
    std::array<QLineEdit *, 10> edtNome{};
    QPushButton *btnConfirmar, *btnCancelar;
    QLabel *lblAjuda; // the status line's hint of the field at work

    // Shows the name of field i; false (code cleared) when the code is not an active sale type of
    // the field's kind. An empty code is valid.
    bool Validar(int i);
    // Leaving field i: an invalid code says so.
    void SairCampo(int i);
    void Pesquisar(int i);
    void btnConfirmarClick();
    void btnCancelarClick();
    std::array<int, 10> codigos() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
