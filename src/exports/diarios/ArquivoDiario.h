#pragma once
// What the daily export files share: the folder typed on the screen made a name of this machine,
// the number fields of the fixed layouts, the amounts with their masks and the files written in
// the single-byte code page with CR LF after every line, whole or not at all.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>
#include <optional>

namespace Relatorios {
struct Tabela;
}

namespace ArquivoDiario {

// The folder as the operator types it ("C:\", "C:\exportacao\", "/srv/exp"), made a folder of this
// machine by Untfuncoes::PastaLocal: a drive root stands for the data folder of this installation,
// "\" separates folders. Never ends with "/" unless it is the root.
QString PastaLocal(const QString &Pasta);
// The folder followed by the file name, with one separator between them.
QString Caminho(const QString &Pasta, const QString &Arquivo);
// The store's export folder, where the export screens offer their files, with a final "/": the
// folder set for the store's exported files (CFG_PATHEXPORTPRECOPRODUTO, a drive root there
// standing for the data folder as above), otherwise "exportacao/" under the data folder (under the
// working folder when start-up has not set one).
QString PastaExportacao();
// The file an export screen writes, from the name typed: a name without a folder goes into the
// export folder (created when missing), a path is taken as it is and its folder must exist. What
// is no usable path on this machine (a drive letter or "\" of another system, a folder without a
// file name, a name "." or "..") gives an empty path and the reason in `Erro`.
QString CaminhoArquivo(const QString &Digitado, QString &Erro);
// Creates the folder (one level) when it is missing. False with the reason in `Erro` ("Não foi
// possível criar o seguinte diretório: " + line break + folder) when it cannot be created.
[[nodiscard]] bool CriarPasta(const QString &Pasta, QString &Erro);

// The value with that many decimals, every character that is not a digit dropped (separator and
// minus sign), zeros in front up to the width; a longer value keeps all its digits.
QString Numero(Currency Valor, int Decimais, int Largura);
// The amount with a mask ("###0.00", "######0.00"), decimal comma, no thousands separator.
QString Mascara(Currency Valor, const QString &Mascara);
// The share of a discount that falls on a part of a whole: Desconto x Parte / Todo, rounded to the
// cent with halves away from zero (0 when Todo is 0), worked out exactly before the one rounding.
Currency Rateio(Currency Desconto, Currency Parte, Currency Todo);

// A date or a time of a row as the layouts write them; empty for a null.
QString Data(const SqlValue &Valor, const QString &Formato);
QString Hora(const SqlValue &Valor);

// The wait box "Aguarde, processando..." under "AVISO", shown (true) or closed (false).
void Espera(bool Mostrar);

// The field of an export screen that must take the focus after a refused confirmation.
enum class Foco { Nenhum, Inicial, Final, Arquivo };
// The period typed as dd/mm/yyyy: "Data inicial inválida." or "Data final inválida." told and
// the field at fault returned; Foco::Nenhum when both are dates.
Foco ConferirPeriodo(const QString &Inicial, const QString &Final, QDate &Ini, QDate &Fim);
// The period and then the file or folder field: "Informe o nome do arquivo." when it is blank.
Foco ConferirPeriodoArquivo(const QString &Inicial, const QString &Final, const QString &Arquivo, QDate &Ini, QDate &Fim);

// The rows of a day's table grouped by sale (VEN_CONTROLE), in the table's order; the rows of one
// sale (none for a sale that has no row).
using GruposVenda = std::map<qint64, std::vector<int>>;
GruposVenda PorVenda(const Relatorios::Tabela &T);
const std::vector<int> &DaVenda(const GruposVenda &Grupos, qint64 Controle);

// The lines, each followed by CR LF, in the single-byte code page, through the atomic writer.
[[nodiscard]] bool Gravar(const QString &Arquivo, const QStringList &Linhas, QString &Erro);

// The run of a file per cash day: the wait box, the folder (created, one level, when missing), the
// store's row (the columns asked), then for every day of the period that has a day-control row,
// its lines written to the file it names. True when the store was found and the folder exists,
// whether or not a file was written; false on every failure (the files of the days already written
// stay): a folder still missing says "Caminho do arquivo não encontrado." and a store without its
// row "Dados da loja não encontrado." in the system's dialog; a folder that cannot be made or a
// file that cannot be written only goes to the text log, the caller's "Erro na geração do
// arquivo." telling the operator.
using LinhasDoDia = std::function<std::optional<QStringList>(const QDate &Dia)>;
using NomeDoDia = std::function<QString(const Relatorios::Tabela &Loja, const QDate &Dia)>;
[[nodiscard]] bool GerarPorDia(int Loja, const QDate &Inicial, const QDate &Final, const QString &Pasta, const QString &ColunasLoja,
                               const LinhasDoDia &Linhas, const NomeDoDia &Nome);
// The end of a daily export's run in the system's information dialog: "Arquivo gerado com
// sucesso." or "Erro na geração do arquivo.".
void AvisarGeracao(bool Gerado);

} // namespace ArquivoDiario
