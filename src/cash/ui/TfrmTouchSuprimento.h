/*
 * Fills in the steps TelaMovimentoTouch leaves to its screens, answering each from its own
 * TmdSuprimento and then choosing the panel to show.
 */
#pragma once
// "Suprimento de Caixa" for touch terminals: the number, history and amount panels over
// TmdSuprimento, each with its keypad.
#include "cash/ui/TelaMovimentoTouch.h"

#include <memory>

class TmdSuprimento;

class TfrmTouchSuprimento : public TelaMovimentoTouch
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmTouchSuprimento(QWidget *parent = nullptr);
    // Defined in the .cpp, where TmdSuprimento is complete, as unique_ptr needs to delete it.
    ~TfrmTouchSuprimento() override;

    QLineEdit *edValor;
    QPushButton *btCancelarHistorico;
    QPushButton *btConfirmarValor;
    // Valid only while the form lives, since the form owns the rules.
    TmdSuprimento &regras() { return *m_regras; }

protected:
    void entrarControle() override;
    void enterControle() override;
    void incluir() override;
    void consultado(int numero) override;
    void confirmarHistorico() override;
    void teclaValor(const QString &tecla) override;
    void estornar() override;
    void cancelar() override;
    void escapeHistorico() override;
    void escapeValor() override;

private:
    // perguntar goes on to AnalisarControle: true from incluir, false from a number entered or
    // picked.
    void analisar(bool perguntar);
    void mostrar();
    void finalizar();
    void confirmarValor();
    void voltarControle();
    std::unique_ptr<TmdSuprimento> m_regras;
};
