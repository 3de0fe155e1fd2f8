/*
 * Declares a CadastroPessoas form with one extra field, the description, and overrides the base's
 * hooks for log text, saving, searching and keys; ExibirForm is the static entry point.
 */
#pragma once
// "Cadastro de Cargo": the store's job titles (CADCARGO).
#include "backoffice/staff/ui/CadastroPessoas.h"

class QLineEdit;

class TfrmCadCargo : public CadastroPessoas
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    explicit TfrmCadCargo(QWidget *parent = nullptr);
    QLineEdit *edtDescricao() const { return m_descricao; }

protected:
    QString textoLog() const override;
    bool GravarRegistro() override;
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *m_descricao;
};
