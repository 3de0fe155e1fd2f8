#pragma once
// "Sangria de Caixa" for touch terminals: the number, history and amount panels over TmdSangria,
// the amounts typed per method on the keypad and added up, and the summary of the methods taken.
#include "cash/ui/TelaMovimentoTouch.h"

#include "core/Currency.h"

#include <memory>

class QTableWidget;
class TmdSangria;

class TfrmTouchSangria : public TelaMovimentoTouch
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmTouchSangria(QWidget *parent = nullptr);
    ~TfrmTouchSangria() override;

    QTableWidget *dbcgFinalizadores; // the methods: touching one takes its amount
    QTableWidget *dbgSangriaFinal;   // the summary: one row per method above 0
    QLabel *lbFinalizador;
    QLineEdit *ccyValor;
    QLabel *lbVlrTotal;
    QPushButton *btCancelarValor;
    QPushButton *btConfirmarValor;
    TmdSangria &regras() { return *m_regras; }
    // A touch on a method of the grid, and on a row of the summary.
    void escolherFinalizador(int linha);
    void excluirResumo(int linha);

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
    void teclaF5() override;

private:
    void analisar(bool perguntar);
    void mostrar();
    // The amount typed for the chosen method added to it; false when refused.
    bool lancar();
    // The amount still in the editor for a chosen method posted first; false when refused.
    bool lancarPendente();
    void finalizar();
    void confirmarValor();
    void soltarFinalizador();
    std::unique_ptr<TmdSangria> m_regras;
    int m_indice = -1;
    Currency m_lembrado;
};
