#pragma once
// "Selecione o Pager:": the pager handed to the customer, checked free and active.
class TfrmTouchSelecionarPager
{
public:
    // True with a free, active pager's number; false when closed otherwise, which only an
    // optional pager (CFG_BALPAGERIDENTOBRIG not "S") allows.
    [[nodiscard]] static bool ExibirForm(int &CodigoPager);
};
