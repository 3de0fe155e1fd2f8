#pragma once
// What the online orders ask of the electronic invoices, which sit beside them: filled by the
// shell at start. A terminal that issues NFC-e and finds it empty tells the operator.
#include "core/Gancho.h"

#include <QDate>
#include <QString>

struct GanchosNotaOnline
{
    static constexpr const char *Registro = "GanchosNotaOnline";

    // Cancels the sale's authorised NFC-e at the authority (the operator picks the reason) with the
    // authorising user; true when the authority accepted it and the sale was cancelled with its
    // document. A cancellation left without an answer cancels the sale and answers false.
    Gancho<bool(int VEN_CONTROLE, const QDate &CAI_DATA, const QString &USU_AUTORIZADOR)> CancelarNFCe{Registro, "CancelarNFCe"};

    // Whether every active payment method is tied to its NFC-e payment (the operator told and
    // offered the configuration when not), before an order screen of an NFC-e terminal opens.
    Gancho<bool()> ValidarConfigFinalizadorNFCe{Registro, "ValidarConfigFinalizadorNFCe"};

    static GanchosNotaOnline &instancia();
};
