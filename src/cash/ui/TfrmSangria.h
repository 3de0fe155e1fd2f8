#pragma once
// "Sangria de Caixa": the withdrawal screen over TmdSangria; the touch twin is the same screen
// with large buttons and the on-screen keypads.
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
    explicit TfrmSangria(bool touch = false, QWidget *parent = nullptr);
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

class TfrmTouchSangria
{
public:
    static void ExibirForm();
};
