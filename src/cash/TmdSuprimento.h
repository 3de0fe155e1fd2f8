#pragma once
// The supply: the SUPRIMENTO row and the procedure both supply screens run, free of widgets. A
// fiscal supply is journalled before the printer is driven (see MovimentoCaixa.h).
#include "cash/CashMovementEntry.h"
#include "core/Currency.h"

#include <QString>

class TmdSuprimento : public CashMovementEntry
{
public:
    // The total of an opening's supplies may not pass it.
    static const Currency vSUP_VALOR_MAXIMO;

    explicit TmdSuprimento(TMDCore *md = nullptr);
    ~TmdSuprimento() override;

    [[nodiscard]] bool ConsSuprimento(int Numero, Consulta &c) { return consultar(Numero, c); }
    [[nodiscard]] bool CancelarSuprimento(int Numero);

    Currency valor;
    QString cancelado = QStringLiteral("N");
    int ultimoGravado = 0; // the number the last supply took

    void IniciarLancamento() override;
    int EntrarControle();
    enum class Falha { Nenhuma, Historico, Valor, Maximo, NaoConfirmado, Impressora, Gravacao };
    // "Salvar": true when stored (and printed); false keeps the entry open.
    [[nodiscard]] bool Finalizar(const QString &ModoGaveta = QStringLiteral("D"));
    Falha ultimaFalha = Falha::Nenhuma;
    [[nodiscard]] bool Estornar(bool Touch = false);
    void Cancelar() override;

protected:
    Analise novo(int Numero) override;
    bool carregar(int Numero, const Consulta &c) override;
    void travaRecusada() override { IniciarLancamento(); }
};
