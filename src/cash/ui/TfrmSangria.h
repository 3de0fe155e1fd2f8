#pragma once
// "Sangria de Caixa": the keyboard withdrawal screen over TmdSangria (touch terminals have
// TfrmTouchSangria).
#include "cash/ui/TelaMovimento.h"

#include <memory>

class QLabel;
class QTableView;
class TmdSangria;
class ModeloFinalizadoresSangria;

class TfrmSangria : public TelaMovimento
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmSangria(QWidget *parent = nullptr);
    ~TfrmSangria() override;

    QTableView *dbcgFinalizadores;
    QLabel *lbFormas;
    QLabel *lbVlrTotal;
    TmdSangria &regras() { return *m_regras; }

protected:
    void entrarControle() override;
    void analisar(bool perguntar) override;
    void finalizar() override;
    void estornar() override;
    void escapeOutro() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostrar();
    void mostrarTotal();
    std::unique_ptr<TmdSangria> m_regras;
    ModeloFinalizadoresSangria *m_modelo;
};
