#pragma once
// "Identificar Cliente" on the keyboard: the consumer's document kind and number, name, address
// and Dotz number for the fiscal document of a sale. Writes nothing to the database.
#include <QString>

class TfrmIdentificarCliente
{
public:
    // In-out values of the dialog.
    struct Dados
    {
        int TipoDoc = 0;  // DOI_CODIGO; above 0 preselects that kind
        QString sDoc{};   // the document number, as its kind's mask shows it
        QString Nome{};
        QString Endereco{};
        QString Dotz;     // the Dotz number
    };

    // IdentificarCliente false asks only for the Dotz number when the Dotz programme is on;
    // Obrigatorio refuses to leave without a document; TipoTravado keeps the preselected kind
    // (a document read on the PIN pad). True when confirmed: the kind, document, name and address
    // come back then; the kind is 0 and the Dotz number empty otherwise.
    [[nodiscard]] static bool ExibirForm(int TipoVenda, Dados &Dados, int VEN_CONTROLE, bool IdentificarCliente, bool Obrigatorio,
                           bool TipoTravado);
};
