#pragma once
// "Suprimento de Caixa": the keyboard supply screen over TmdSuprimento (touch terminals have
// TfrmTouchSuprimento).
#include "cash/ui/TelaMovimento.h"

#include <memory>

class TmdSuprimento;

class TfrmSuprimento : public TelaMovimento
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmSuprimento(QWidget *parent = nullptr);
    ~TfrmSuprimento() override;

    QLineEdit *edValor;
    TmdSuprimento &regras() { return *m_regras; }

protected:
    void entrarControle() override;
    void analisar(bool perguntar) override;
    void finalizar() override;
    void estornar() override;
    void escapeOutro() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostrar();
    std::unique_ptr<TmdSuprimento> m_regras;
};
