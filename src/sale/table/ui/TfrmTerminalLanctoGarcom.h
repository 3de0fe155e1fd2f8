#pragma once
// "Movimentação de Mesa" of the waiter terminal: the waiter at the terminal launches items onto the
// table the map loaded (every item carries the logged-in employee as waiter), deletes them, holds
// them back from production, composes and combines products, counts the people, transfers, and either leaves the table ("Sair [F7]", "Lançar
// Outra Mesa") or hands it to the conference ("Finalizar Venda"). It never takes payment, never
// cancels the table and never drives the fiscal printer.
#include "sale/composition/ui/TelaGarcom.h"

class QLabel;
class TmdMesa;

class TfrmTerminalLanctoGarcom : public TelaGarcom
{
public:
    // The map's sale screen on a waiter terminal, on the table it loaded: the window shown modally.
    // True when the waiter asked for another table (the map stays open).
    static bool Executar();

    explicit TfrmTerminalLanctoGarcom(QWidget *parent = nullptr);
    ~TfrmTerminalLanctoGarcom() override;

    // Leaving the table: what was launched goes to production and the sale is stored, releasing
    // the table; a table opened on this visit without items is given back.
    void SairDaMesa();

    bool bLancarOutraMesa = false;
    bool bCFG_TLGTRANSFERIRMESA = false;

protected:
    bool lancar(const QString &codigo, int nivel) override;
    QString modoGaveta() const override { return QStringLiteral("TS"); }
    bool exclusaoDisponivel() const override { return true; }
    void excluirMarcados() override;
    bool composicaoDisponivel() const override { return true; }
    void compor() override { (void)comporProduto(0); }
    void combinar() override;
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void preencherCabecalho();
    void atualizar();
    void ConfigurarBotoes();
    void sair();
    void lancarOutraMesa();
    void finalizar();
    void transferir();
    void encerrar();
    [[nodiscard]] bool comporProduto(int produto);

    QLabel *lbMesa = nullptr, *lbControle = nullptr, *lbHRAbertura = nullptr, *lblPosicao = nullptr, *lblArea = nullptr;
    QWidget *m_posicao = nullptr;
    bool m_fechar = false;
};
