#pragma once
// "Identificar Cliente": the consumer's document, name and address for the fiscal document.
#include <QString>

class TfrmTouchIdentificarCliente
{
public:
    [[nodiscard]] static bool ExibirForm(int TipoVenda, int &TipoDoc, QString &sDoc, QString &Nome, QString &Endereco,
                           int TipoVendaManual, bool CupomFidelidade, bool Obrigatorio, bool CPF_PinPad,
                           const QString &ls_NomeProgFide);
};
