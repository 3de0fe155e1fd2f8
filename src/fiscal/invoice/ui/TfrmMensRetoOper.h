#pragma once
// The message windows of the invoice operations: a long answer under a title ("ATENÇÃO"
// heading, read-only text, "&OK"), the document list of a batch (sent or failed, with the
// failure of each), the justification picker and the range screen of the number voiding.
#include "fiscal/invoice/nota/TMDNFe.h"

#include <QString>
class QWidget;
class TMDCore;

class TfrmMensRetoOper
{
public:
    static void ExibirForm(const QString &ps_Titulo, const QString &ps_Mensagem);
};

class TfrmListaNFCE
{
public:
    // Nothing is shown for an empty list.
    static void ExibirForm(const QList<Nfce::NotaEnviada> &dstNFCE);
};

class TfrmJustificativaNFCE
{
public:
    // The store's justifications of that type; code and text of the one chosen (unchanged when
    // the list is empty or the picker was closed without choosing).
    static void ExibirForm(const QString &sTipo, int &iCodigoJust, QString &sDescrJust);
    static QString Titulo(const QString &sTipo);
};

class TfrmInutNumeracaoNFCe
{
public:
    // "Inutilizar Numeração": true with the ranges when the operator confirmed.
    static bool ExibirForm(Nfce::TFaixasNFCeInutilizar &pfi_FaixNFCeInut);
};

// The invoice menu ("NOTA FISCAL") and the main menu's ways to it and to the pending documents.
class TfrmMenuNotaFiscal
{
public:
    static void ExibirForm();
};

namespace MenuNotaFiscal {
struct Ganchos
{
    // The manual-sale screen of paper invoices; empty: the operator is told.
    std::function<void()> abrirVendaManual;
    static Ganchos &instancia();
};
// The "Nota Fiscal Manual" button: the server connected for its time, the checks of
// `VendaManualPermitida`, then the manual-sale screen; the button disabled meanwhile and focused
// again afterwards.
void AbrirVendaManual(TMDCore &md, QWidget *botao);
} // namespace MenuNotaFiscal

// The screens' hooks of the invoice data module and the main menu's buttons.
void RegistrarTelasNotas();
