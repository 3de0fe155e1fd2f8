#pragma once
// The payment rows of the open sale as both payment screens and the closings share them:
// clearing every payment, dropping zero payments, seeding one zero row per active method and
// copying the production end time of imported pre-sale items. No state of its own.
#include <QString>

class TmdVendaFinal
{
public:
    // Every payment row of the open sale (with its detail rows), then every card-transaction row.
    void ApagarVendaFinal(int VEN_CONTROLE);
    // The payment rows whose amount is zero; the others stay in their order and numbers.
    void ApagarFinZerado(int VEN_CONTROLE);
    // One zero payment row per active method of the store, numbered from VFI_NUMFINA, leaving
    // out the comma-separated codes of Filtro. False, after a message, when Filtro holds
    // anything but codes; nothing is added then.
    [[nodiscard]] bool InserirFinalizadores(int VEN_CONTROLE, int VFI_NUMFINA, const QString &Filtro);
    // The first production end time of the imported pre-sale's items goes to the sale's items
    // that have none: the stored ones in the caller's transaction (the main component, in which the
    // closing stores the sale), the ones still to be stored in the open sale's rows.
    void VerificarObterHoraFimProducao();
};

// The one shared instance.
extern TmdVendaFinal mdVendaFinal;
