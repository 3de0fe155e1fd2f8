#pragma once
// The rules of the cash opening screen, free of widgets: the entry checks, settling the opening
// date, the terminal check and the confirmation that writes the opening.
#include "core/Gancho.h"
#include "core/Currency.h"
#include "core/journal/OperacaoJournal.h"

#include <QDate>
#include <QTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class TMDCore;

// Screens and jobs of other subsystems the opening calls. While one is unset the opening says it is
// not available, or logs it when it is a job the operator does not see.
struct AberturaServicos
{
    static constexpr const char *Registro = "AberturaServicos";
    Gancho<bool(QDate &)> escolherData{Registro, "escolherData"};             // the date dialog
    Gancho<void()> exibirSituacaoPDV{Registro, "exibirSituacaoPDV"};              // the terminal situation panel
    Gancho<void(int PDV)> reducaoCaixa{Registro, "reducaoCaixa"};            // the reduction screen for that terminal
    Gancho<void()> sincronizarInicioDia{Registro, "sincronizarInicioDia"};           // head-office updates of a new day
    Gancho<void(int PDV)> listarNFCeContingencia{Registro, "listarNFCeContingencia"};
    Gancho<void()> enviarFidelidade{Registro, "enviarFidelidade"};               // pending loyalty requests
    Gancho<void(const QDate &)> veriProdOpcaProm{Registro, "veriProdOpcaProm"};
    Gancho<bool()> obterDadosSintegra{Registro, "obterDadosSintegra"};             // last Z data, captured when missing
    Gancho<void()> enviarArquivoEstoque{Registro, "enviarArquivoEstoque"};
    Gancho<void(const QDate &)> importacaoArquivoSaldo{Registro, "importacaoArquivoSaldo"};
    Gancho<void()> importarMotivosCallCenter{Registro, "importarMotivosCallCenter"};
    Gancho<void()> conversaoMoeda{Registro, "conversaoMoeda"};
    Gancho<void()> cadIntervaloCartao{Registro, "cadIntervaloCartao"};
    Gancho<void()> statusLojaApp{Registro, "statusLojaApp"};
    Gancho<void(const QDate &)> cancelarPreVendaDatasAnteriores{Registro, "cancelarPreVendaDatasAnteriores"};
    Gancho<bool(const QDate &)> expoSenh{Registro, "expoSenh"};
    Gancho<void()> configProdutoGeral{Registro, "configProdutoGeral"};
    static AberturaServicos &instancia();
};

// The store's stock position copied once a day (with the fiscal printer's clock), as the legal
// stock file reads it; a failure is logged and the previous copy kept.
void AtualizarEstPosicaoDiaAnt(TMDCore &m, int loja);
// Pictures of the store's products still to be put in place (DOWNLOADIMAGEM not moved): the
// store's updater is started from the program's folder with "/I" to fetch them, not waited for.
// A failed look-up or a missing updater is logged; the caller goes on.
void IniciarAtualizadorImagens(TMDCore &m, int loja);
// What the opening tells the operator while this build has no cash reduction screen.
QString ReducaoIndisponivel();

// The journal stage of a cash opening that drives the fiscal printer (X reading, fund's supply).
inline constexpr int EtapaAberturaCaixa = 20;

class AberturaCaixa
{
public:
    // On the given central data module (another PC in tests), else the current one.
    explicit AberturaCaixa(TMDCore *md = nullptr);
    ~AberturaCaixa();

    // The touch screen's wording of the questions (the rules are the same).
    bool touch = false;
    // The screen's fields.
    QString cedPDV;                 // terminal as typed
    QDate dedData;                  // opening date
    bool dataEditavel = false;
    // The last confirmation was refused by the opening-date rules (the touch screen goes back to its date step).
    bool dataRecusada = false;
    QString pnlAbertura;            // opening number
    QString pnlHora;                // "hh:mm"
    QString pnlGerente;
    Currency ccyFundoInicial;
    bool fundoEditavel = false;
    QStringList cbxOperador;        // operator names
    QStringList slCadFuncionario;   // their FUN_CODIGO, same order
    int operadorIndice = -1;
    bool btConfirmaHabilitado = false;

    // Unit state.
    QString sCodFranqueador, sCodLoja;
    QDate dData, dData1, dData2;
    bool bPrimeiraAbertura = false;
    bool bExisteDuasDatasAbertas = false;
    bool bPrimeiraAberturaData2 = false;
    int nivelAcesso = 0;
    bool microTerminal = false;
    bool terminalGarcom = false;

    // The entry checks and the date; false ends the screen.
    [[nodiscard]] bool Entrar();
    [[nodiscard]] bool ValidarAbertura();
    // Leaving the terminal field: validates it and runs the terminal check. PDVMaximo above 0 (the
    // touch opening's 99): a registered terminal above it is refused before the terminal check.
    [[nodiscard]] bool ValidarTerminal(int PDVMaximo = 0);
    [[nodiscard]] bool Abertura();
    // The confirmation; true when the opening was made (then the screen closes when it was this
    // terminal's, see aberturaDestePDV).
    // FecharTela: the screen steps aside once the opening is stored and the lock released, before
    // the product wizard and the closing message.
    [[nodiscard]] bool Confirmar(const std::function<void()> &FecharTela = {});
    bool aberturaDestePDV = false;

    // The recovery's store of an opening the printer made before a crash: the rows as the
    // journalled intent names them (terminal, date, number, fund, operator, manager, time).
    [[nodiscard]] bool GravarRecuperacao(const Untmd::tDadosControleOperacao &Dados);
    // The lock file of an opening of that terminal.
    static QString ArquivoTrava(const QString &Pasta, int PDV);

private:
    TMDCore &m_md;
    [[nodiscard]] bool confirmarComTrava(int pdv);
    [[nodiscard]] bool trabalhoFiscal(bool primeira);
    // The store keeps the corporate agreement's daily balance file (CFG_CTACLIENTE "E" or "A" and
    // the agreement's client in CFG_IMPSALDOCTA).
    [[nodiscard]] bool saldoConvenio();
    // CFG_IMPSALDOCTA names a balance-exchange client, whatever CFG_CTACLIENTE says.
    [[nodiscard]] bool clienteSaldoConvenio();
    [[nodiscard]] bool gravar(int pdv);
    void tarefasInicioDia();
    void cancelarPreVendasAnteriores();
    // The price file of a new day, when the store exports it (CFG_EXPORTPRECOPRODUTO).
    void exportarPrecos();
    // A job of another subsystem that this build does not have: the operator is told when they
    // asked for it or the terminal's settings need it; a background job is written to the log.
    void indisponivel(const QString &texto);
    void pulado(const QString &servico);
    void sincronizar();
    [[nodiscard]] bool travar(int pdv);
    void destravar();
    std::unique_ptr<QLockFile> m_trava;
    bool m_travaLinha = false;
    // The intent journalled before the printer is driven (cleared after the commit).
    std::optional<OperacaoJournal> m_intencao;
    [[nodiscard]] bool registrarIntencao(int pdv, const QStringList &documentos);
    void intencaoSemImpressao();
    // Set by the recovery: the manager and time of the interrupted opening.
    std::optional<int> m_gerente;
    QTime m_hora;
    bool m_perguntouDiaAnterior = false;
};
