#pragma once
// The rules of the NFC-e screen ("Nota Fiscal Eletrônica ao Consumidor") and of its item screen:
// an NFC-e (model 65) made by the sale pipeline, opened from the NFC-e/SAT console. While the sale
// is finished and its document was rejected the operator corrects its CFOP and nature of operation,
// and each line's CFOP, before the console sends it again; the save is GravarCorrecaoNFCe.
// Widget-free: the screens show, ask and call.
#include "fiscal/invoice/nota/NFeManual.h"

#include <QString>

class TMDCore;

namespace Nfce {

// What the NFC-e screen shows beyond the invoice itself.
struct DadosNFCe
{
    int VEN_TIPOVENDA = 0;    // 2 delivery and 4 tab card name their customer's document
    QString VNE_STATUS;       // "R" rejected, "T" authorised, ...
    QString DOC_DOCUMENTO;    // the CPF/CNPJ the sale carries
    QString VNE_SATNUMSERIE, VNE_SATSESSAO;
    QString JUS_DESCRICAO;    // the reason of a cancelled document
    int CLI_CODIGO = 0;       // "Cliente Delivery": the customer of the sale's delivery row
    QString CLI_NOME;

    // A finished sale whose document the authority rejected: its fields open for change.
    [[nodiscard]] bool corrigivel(const NFeManual &nf) const;
    [[nodiscard]] bool exigeDocumento() const { return VEN_TIPOVENDA == 2 || VEN_TIPOVENDA == 4; }
};
// False when the sale or its document is not found.
[[nodiscard]] bool CarregarDadosNFCe(TMDCore &md, const NFeManual &nf, DadosNFCe &d);

// A refused check: the warning and the object name of the field that takes the focus.
struct RecusaNFCe
{
    QString aviso;
    QString campo;
};

// "Itens [F3]": the header fields the item screen needs.
[[nodiscard]] bool ValidarItensNFCe(TMDCore &md, const NFeManual &nf, const DadosNFCe &d, RecusaNFCe &r);
// "Salvar [F5]": series, date, CFOP and required fields. The access level and the operator's
// confirmation of the control number are the screen's, and come after these checks.
[[nodiscard]] bool ValidarGravacaoNFCe(TMDCore &md, const NFeManual &nf, const DadosNFCe &d, RecusaNFCe &r);
// The save's last check, once the control number is confirmed: a document of lines cannot total zero.
[[nodiscard]] bool ValidarTotalNFCe(const NFeManual &nf, RecusaNFCe &r);

// The item screen's line number: a whole number from 1 up to the number of lines.
[[nodiscard]] bool LancamentoNFCeValido(const NFeManual &nf, const QString &texto);
// The line shown, by its number; nullptr when the invoice has no such line.
[[nodiscard]] const ItemNFeManual *LinhaNFCe(const NFeManual &nf, int numLancto);
// "Salvar [F5]" of the item screen: the access level (above 1), the line's CFOP (an exit, inside or
// outside the store's state as the recipient's ufDestino tells when it is known), its required
// fields and its CSTs. False with the warning.
[[nodiscard]] bool ValidarItemNFCe(TMDCore &md, const ItemNFeManual &linha, int permissao, QString &aviso, const QString &ufDestino = {});

} // namespace Nfce
