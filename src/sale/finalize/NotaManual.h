#pragma once
// The data of a paper invoice tied to the sale being paid ("NF Manual" on the payment screens):
// number, series and sub-series, with the checks made before the dialog confirms. No widgets.
#include <QDate>
#include <QString>
#include <functional>

namespace NotaManual {

// The series and sub-series the dialog starts with: the caller's, else the store's defaults.
QString SeriePadrao(const QString &serie);
QString SubseriePadrao(const QString &subserie);

enum class Campo { Nenhum, Numero, Serie, TipoVenda, Emissao };

// "Confirmar" of the data collection: with number, series and sub-series all empty the dialog
// confirms without checks (no paper invoice); otherwise the number, the series and a sale kind are
// required and the store must have no manual invoice with the same number, series and sub-series.
// A refusal has been shown; `foco` says which field to go back to.
[[nodiscard]] bool Confirmar(const QString &numero, const QString &serie, const QString &subserie, int tipoVenda, Campo &foco);

using Consulta = std::function<bool(int, const QString &, const QString &, const QDate &)>;

// The number check of a new note, made as the sub-series is left and by "Confirmar": a valid
// issue date and a number are required, then `consultar` says whether the note is free (and has
// told the operator when not). A refusal has been shown; `foco` says which field to go back to.
[[nodiscard]] bool ConsultarNF(const QString &numero, const QString &serie, const QString &subserie, const QDate &emissao,
                               const Consulta &consultar, Campo &foco);

// "Confirmar" of the manual sale's note: number, series and a sale kind are required; a new note
// (not `alterar`) whose number was not accepted yet (`conferida`) must pass `ConsultarNF`.
[[nodiscard]] bool ConfirmarNota(const QString &numero, const QString &serie, const QString &subserie, int tipoVenda, bool alterar,
                                 bool conferida, const QDate &emissao, const Consulta &consultar, Campo &foco);

} // namespace NotaManual
