#pragma once
// The amounts and choices a sale mode hands to its payment screen (touch or keyboard), and what the
// screen hands back.
#include "core/Currency.h"
#include "core/journal/Untmd_journal.h"

#include <QString>
#include <QStringList>

// What the sale mode hands to the screen (the fields of ExibirForm).
struct EntradaFinalizaVenda
{
    int VEN_CONTROLE = 0;
    int TipoVenda = 1;
    Currency VEN_VLRBRUTO{};
    Currency Acrescimo{};
    Currency VEN_VLRDESCTO{};
    Currency Credito{};
    Currency VlrMesa{};
    Currency VlrConsumacaoReal{};
    Currency VlrPortaria{};
    int VCA_QTDMESA = 0;
    bool FinalizarCupFiscal = false;
    QStringList Mensagem{};
    QString VEN_NUMSERIE{};
    bool AutoAtendimento = false;
    Untmd::TTransacao TipoCartao = Untmd::trNone;
    int idioma = 1;
};

// The screen's outcome: Finalizada when it ended with the sale closed; VendaCancelada then says whether
// the closing cancelled it.
struct ResultadoFinalizaVenda
{
    bool Finalizada = false;
    bool VendaCancelada = false;
    explicit operator bool() const { return Finalizada; }
};
