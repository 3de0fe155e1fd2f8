#pragma once
// The payment-method export: one ";"-separated line per payment of every finished or cancelled sale
// of a period of the current store, under the franchise and store codes of this installation's
// store. Read only; no audit row.
#include "exports/diarios/ArquivoDiario.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace ExportacaoFinalizadores {

inline const QString Cabecalho = QStringLiteral("Cod.Frq;Cod.Loja;Data;Controle;Num.Serie ECF;COO;NFC-e/CF-e;PDV;Abertura;Cancelada;"
                                                "Total Venda;Troco;Gorjeta;Seq.Fina;Cod.Fina;Nome Finalizador;Valor;NSU;");

// "FinalizadoresVenda_YYYYMMDD_HHNNSS.csv" of that moment, in the store's export folder.
QString NomePadrao(const QDateTime &Momento);

// The lines of the file (header first) for the sales of store `Loja` whose cash date lies in the
// period; the codes of store `LojaPadrao`. Nullopt when the database refused a query (already told).
[[nodiscard]] std::optional<QStringList> Linhas(int Loja, int LojaPadrao, const QDate &Inicial, const QDate &Final);

// Writes the file into the folder: "Período sem movimentação." when no payment falls in the period
// (no file), the reason when it cannot be written, otherwise "Arquivo gerado com sucesso em " with
// the folder and the name. True when the file was written.
[[nodiscard]] bool ExpoFina(const QDate &Inicial, const QDate &Final, const QString &Arquivo, const QString &Pasta);

// The screen's confirmation as typed: the checks, the question, the folder, the extension and the
// export. The field that must take the focus afterwards.
using ArquivoDiario::Foco;
Foco Confirmar(const QString &Inicial, const QString &Final, const QString &Arquivo);

} // namespace ExportacaoFinalizadores
