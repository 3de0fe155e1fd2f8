#pragma once
// The rules of the cash report dialogs of the operational menu, without widgets: the daily cash
// report, the per-opening cash report, the partial cash view and the integration files. Each
// screen fills its fields from these, and the viewer is handed in by the screen.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TMDCore;

namespace RelatorioCaixa {

// Shows a report file: the file, the viewer's title and the name proposed for a saved copy.
using Visualizador = std::function<void(const QString &Arquivo, const QString &Titulo, const QString &NomeSalvar)>;

struct LojaPermitida
{
    int codigo = 0;
    QString texto; // "001 - CENTRO"
};

struct DadosAberturaTela
{
    QString CAI_SITUACAO;
    QString Hora; // "hh:mm"
    QString Gerente, Operador;
    Currency CAI_VLRINICIAL;
    Currency VendaBruta; // finished sales not issued as NF-e
};

// The stores on which the user may open the screen named Formulario (any level).
std::vector<LojaPermitida> LojasPermitidas(TMDCore &m, const QString &Formulario);
// One opening as the dialogs show it; empty when the store has no such opening.
[[nodiscard]] std::optional<DadosAberturaTela> LerAberturaTela(TMDCore &m, int Loja, const QDate &Data, int PDV, int Abertura);

// "Caixa Diário".
class CaixaDiarioRegras
{
public:
    explicit CaixaDiarioRegras(TMDCore *md = nullptr);
    // The stores of the user; false (told) without any.
    [[nodiscard]] bool Entrar();
    std::vector<LojaPermitida> lojas;
    // The chosen store becomes the program's current store; false (told) for none.
    [[nodiscard]] bool EscolherLoja(int Loja);
    // False (told "PDV não cadastrado.") when the store has no such terminal.
    [[nodiscard]] bool ValidarPDVCadastrado(int PDV);
    enum class Foco { Nenhum, Data, PDV };
    // "Confirmar [F6]": the checks, the report on screen, the printing when confirmed and the
    // audit row. Answers the field that gets the focus back after a failed check.
    Foco Confirmar(const QString &DataTexto, const QString &PDVTexto);
    Visualizador visualizar;

private:
    TMDCore &m_md;
};

// "Caixa por Abertura" (closed openings of a past day) and "Visualização de Caixa Parcial"
// (open openings of the open day).
class AberturaRelatorioRegras
{
public:
    enum class Modo { PorAbertura, Parcial };
    explicit AberturaRelatorioRegras(Modo m, TMDCore *md = nullptr);
    // Permission and settings; the partial view also finds the open day ("Não há caixa aberto.").
    [[nodiscard]] bool Entrar();
    std::vector<LojaPermitida> lojas; // per-opening dialog
    QDate diaAberto;                  // partial view
    QString nomeLoja;
    bool exibirValores = true, valoresZerados = false, fiscal = false;
    [[nodiscard]] bool EscolherLoja(int Loja);
    // Terminals with an opening of the mode (told when none).
    std::vector<int> Terminais(const QDate &Data);
    std::vector<int> Aberturas(const QDate &Data, int PDV);
    // The opening's fields; empty (told) when missing or, per opening, still open.
    [[nodiscard]] std::optional<DadosAberturaTela> Carregar(const QDate &Data, int PDV, int Abertura);
    // The last Carregar found the opening and it was still open (per opening).
    bool aindaAberta() const { return m_aindaAberta; }
    // Writes the report, shows it, and (per opening) prints it when confirmed; the audit row.
    [[nodiscard]] bool Confirmar(const QDate &Data, int PDV, int Abertura);
    Visualizador visualizar;

private:
    int loja() const;
    Modo m_modo;
    TMDCore &m_md;
    int m_nivel = 0;
    bool m_aindaAberta = false;
};

// "Gerar Arquivos de Integração".
class GeraArquInteRegras
{
public:
    explicit GeraArquInteRegras(TMDCore *md = nullptr);
    [[nodiscard]] bool Entrar();
    QString nomeLoja;
    bool diarioHabilitado = false, fechamentoHabilitado = false;
    // Writes the files of every day of the period; false when refused or an error stopped it.
    [[nodiscard]] bool Gerar(const QDate &De, const QDate &Ate, bool Diario, bool Fechamento);

private:
    TMDCore &m_md;
    int m_nivel = 0;
};

} // namespace RelatorioCaixa
