#pragma once
// "Identificar Cliente": the consumer's document, name and address for the fiscal document.
#include <QString>
#include <optional>

class TfrmTouchIdentificarCliente
{
public:
    // TipoDoc, sDoc, Nome and Endereco are the identification shown when the screen opens.
    struct Entrada
    {
        int TipoVenda = 0;
        int TipoDoc = 0;
        QString sDoc{};
        QString Nome{};
        QString Endereco{};
        int TipoVendaManual = -1;
        bool CupomFidelidade = false;
        bool Obrigatorio = false;
        bool CPF_PinPad = false;
        QString ls_NomeProgFide{};
    };
    struct Cliente
    {
        int TipoDoc = 0;
        QString sDoc{};
        QString Nome{};
        QString Endereco{};
    };
    // The identification confirmed; none when the operator cancelled.
    [[nodiscard]] static std::optional<Cliente> ExibirForm(const Entrada &e);
};
