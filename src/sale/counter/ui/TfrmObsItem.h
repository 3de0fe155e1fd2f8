#pragma once
// Coded observations of the sale's items: keyboard dialog by code, touch dialog by list, and the
// touch menu choosing between typed and coded observations.
class ClientDataSet;

class TfrmObsItem
{
public:
    // Returns whether the dialog was shown (and closed with its rules kept).
    [[nodiscard]] static bool ExibirForm(bool OBS_OBRIGATORIA, bool PreVenda = false);
};

class TfrmTouchObsItem
{
public:
    // cdsCupom: the caller's receipt list (its "Observacao" mark is kept up to date).
    [[nodiscard]] static bool ExibirForm(ClientDataSet *cdsCupom, bool OBS_OBRIGATORIA, bool PreVenda, bool ExibirTeclaAtalho);
};

class TfrmTouchMenuObservacao
{
public:
    static void ExibirForm(ClientDataSet *cdsCupom, bool ExibirTeclaAtalho);
};
