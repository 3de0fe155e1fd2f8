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

// `MD->X`: the current central data module (TMDCore::atual), as the sale model and the layers
// above it reach it. Throws std::logic_error when there is none, or when the current one is only
// the core part of a module.
class CurrentModule
{
public:
    TMD *operator->() const { return &get(); }
    TMD &operator*() const { return get(); }
    TMD &get() const;
    // Whether there is a current module with its sale record set (start-up, shutdown, tests).
    [[nodiscard]] bool exists() const;
};

extern const CurrentModule MD;
