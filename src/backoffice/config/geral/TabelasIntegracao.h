#pragma once
// The SINTEGRA page's reduced rates (the list, its deletion and the rate dialog's checks) and the
// site sale-type codes per cash opening (the rows' dialog: its checks and what it writes into
// the edition). Widget-free: messages and questions go through the prompter.
#include "backoffice/config/geral/ConfigGeral.h"
#include "core/Currency.h"

#include <optional>
#include <vector>

namespace ConfigGeral {

// One line of the reduced-rates list: its text and the rate it shows (none for the header or the
// empty list's line, which are drawn bold).
struct LinhaReducao
{
    QString texto;
    std::optional<std::size_t> indice;
};
std::vector<LinhaReducao> linhasReducoes(const std::vector<ReducaoSintegra> &reducoes);
// A rate as the list shows it: two decimals, a blank and "%" ("41,67 %").
QString percentual(Currency v);

// "&Excluir [F4]" on a line of the list (none: no line selected): refused with a message for no
// line or the header, asked before; true when the rate on that line left the edition.
bool ExcluirReducao(Edicao &e, const std::vector<LinhaReducao> &linhas, std::optional<int> linha);

// The reduction proposed for a reduced and a full rate: reduced / full x 100 brought to two
// decimals once, by the fiscal printer's rounding mode (truncation included).
Currency ReducaoProposta(Currency aliqEcf, Currency aliqSemReducao);
// The rate dialog's save checks in their order: the message and the field at fault.
std::optional<Recusa> verificarReducao(const ReducaoSintegra &r);

// The dialog of the codes per opening: the fields in the order of `TipoVendaAbertura::codigos`.
struct CampoAbertura
{
    const char *controle;
    const char *descricao; // the name edit beside it
    const char *botao;     // its "[F2]"
    int tipo;              // TPV_CODIGOFC
    const char *nome;      // as the messages and the help line name it
    int maximo;            // digits
};
extern const CampoAbertura kCamposAbertura[10];

// What the dialog holds when it is saved: the opening number and the ten codes as typed.
struct AberturaDigitada
{
    QString abertura;
    std::array<QString, 10> codigos;
};
// The save checks in their order (the app's codes are asked for only while the running settings
// use that delivery kind of the online-ordering platform); the message and the field at fault.
std::optional<Recusa> verificarAbertura(const AberturaDigitada &d);
// The record written: a new one appended ("I"), or the codes of the record with that opening
// number (the current one when none has it) replaced ("E"; the number itself stays).
void gravarAbertura(std::vector<TipoVendaAbertura> &linhas, const AberturaDigitada &d, bool incluir, std::size_t atual);
// The opening proposed for a new record: the count plus one.
inline int aberturaProposta(const std::vector<TipoVendaAbertura> &linhas) { return int(linhas.size()) + 1; }
// "Excluir [F4]": only the last record goes, after the question; true when it went.
bool ExcluirUltimaAbertura(std::vector<TipoVendaAbertura> &linhas);
// The grids of the codes per opening: their column titles and a record's texts.
QStringList titulosAberturas();
QStringList textosAbertura(const TipoVendaAbertura &a);

// The help line of a field of the dialog (a single blank for one without).
QString ajudaAbertura(const QString &controle);

} // namespace ConfigGeral
