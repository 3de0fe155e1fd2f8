#pragma once
// The central data module as every sale mode and screen sees it.
#include "core/TMDCore.h"
#include "sale/model/TMDVenda.h"

class TMD : public TMDCore, public TMDVenda
{
public:
    TMD();
    ~TMD() override;

    // The recovery's re-insertion of the journalled item (the journal's item-completion hook).
    [[nodiscard]] bool IncluirItemJournal(const Untmd::tDadosControleOperacao &Dados, int Transacao, int Componente);
};

#include "sale/model/MDAtual.h"
