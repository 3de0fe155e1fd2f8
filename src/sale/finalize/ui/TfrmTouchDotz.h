#pragma once
// "Cartão Dotz" (the loyalty card number) and "Cadastro de Email de Cliente".
#include <QString>

class TfrmTouchDotz
{
public:
    // The Dotz programme itself is not available yet: a confirmed number is told so.
    [[nodiscard]] static bool ExibirForm(int TipoVenda, QString &sNumDotz, int VEN_CONTROLE);
};

class TfrmCadEmailCliente
{
public:
    [[nodiscard]] static bool ExibirForm(int &Cod_Email, QString &Email);
};
