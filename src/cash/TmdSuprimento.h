#pragma once
// The supply: the SUPRIMENTO row and the procedure both supply screens run, free of widgets. A
// fiscal supply is journalled before the printer is driven (see MovimentoCaixa.h).
#include "core/Currency.h"

#include <QString>
#include <memory>

class TMDCore;
class TransacaoEscopo;

class TmdSuprimento
{
public:
    // The total of an opening's supplies may not pass it.
    static const Currency vSUP_VALOR_MAXIMO;

    explicit TmdSuprimento(TMDCore *md = nullptr);
    ~TmdSuprimento();

    struct Consulta
    {
        int CAI_ABERTURA = 0;
        int PDV_CODIGO = 0;
        Currency SUP_VALOR;
        QString SUP_HISTORICO;
        QString SUP_CANCELADO;
    };
    [[nodiscard]] bool ConsSuprimento(int Numero, Consulta &c);
    [[nodiscard]] bool CancelarSuprimento(int Numero);

    enum Modo : char { B = 'B', I = 'I', A = 'A' };
    Modo modo = B;
    int controle = 0;
    Currency valor;
    QString historico;
    QString cancelado = QStringLiteral("N");
    bool fiscal = false;
    QString rodape;
    int ultimoGravado = 0; // the number the last supply took

    void IniciarLancamento();
    int EntrarControle();
    enum class Analise { Invalido, Novo, Existente, Recusado };
    Analise AnalisarControle(const QString &Texto, bool Perguntar);
    enum class Falha { Nenhuma, Historico, Valor, Maximo, NaoConfirmado, Impressora, Gravacao };
    // "Salvar": true when stored (and printed); false keeps the entry open.
    [[nodiscard]] bool Finalizar(const QString &ModoGaveta = QStringLiteral("D"));
    Falha ultimaFalha = Falha::Nenhuma;
    [[nodiscard]] bool Estornar(bool Touch = false);
    void Cancelar();

private:
    TMDCore &m_md;
    std::unique_ptr<TransacaoEscopo> m_trava;
};
