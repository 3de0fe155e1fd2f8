#pragma once
// The store's justification texts (CADJUSTIFICATIVA) as the registry screen keeps them: one list
// per store and type, 'J' contingency and 'C' cancellation of an NFC-e/S@T (15 to 25
// characters), 'D' donation and 'V' sale cancellation (1 to 80). New codes come from the store's
// "JUS_CODIGO" counter; a code another terminal took meanwhile moves the new one to the next.
#include <QString>

class TMDCore;

namespace Justificativas {

struct Justificativa
{
    int codigo = 0;
    QString descricao;
    QString tipo; // "J", "C", "D", "V"; empty: none chosen
    bool ativo = true;
};

// The type list of the screen, in its order, and the item of a letter (-1 for none).
const QStringList &ItensTipo();
int IndiceTipo(const QString &tipo);
QString TipoDoIndice(int indice);
// The longest description the type allows (25 for 'J' and 'C', else 80).
int TamanhoMaximo(const QString &tipo);

// The store's row with that code: false when the query failed (told); `encontrada` says whether
// it exists.
[[nodiscard]] bool Carregar(TMDCore &md, int loja, int codigo, Justificativa &j, bool &encontrada);

// Why the row cannot be saved (the warning), and the field to focus ("descricao", "tipo");
// empty when it can.
QString Validar(const Justificativa &j, QString &campo);

// A new row; the code may move on when another terminal took it (j.codigo holds the one used).
// Audit row and counter raised. False when it was not stored (told by the database part).
[[nodiscard]] bool Incluir(TMDCore &md, int loja, Justificativa &j);
// The row changed; the audit row is written whatever the update's result.
[[nodiscard]] bool Alterar(TMDCore &md, int loja, const Justificativa &j);
// The row deleted, its audit row, and the counter set to the highest code left.
[[nodiscard]] bool Excluir(TMDCore &md, int loja, const Justificativa &j);

} // namespace Justificativas
