#pragma once
// "Informação Adicional da Venda Balcão": the pager handed to the customer of a counter sale on the
// keyboard payment screen, checked free and active as on the touch screen.
class TfrmSelecionarPager
{
public:
    // True with a free, active pager's number; false when cancelled (only an optional pager,
    // CFG_BALPAGERIDENTOBRIG not "S", can be) or closed with the field blank.
    [[nodiscard]] static bool ExibirForm(int &CodigoPager);
};
