#pragma once
// "Suprimento de Caixa": the supply screen over TmdSuprimento; the touch twin is the same screen
// with large buttons and the on-screen keypads.
#include "cash/ui/TelaMovimento.h"

#include <memory>

class TmdSuprimento;

class TfrmSuprimento : public TelaMovimento
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmSuprimento(bool touch = false, QWidget *parent = nullptr);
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

class TfrmTouchSuprimento
{
public:
    static void ExibirForm();
};
