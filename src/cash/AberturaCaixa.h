#pragma once
// The rules of the cash opening screen, free of widgets: the entry checks, settling the opening
// date, the terminal check and the confirmation that writes the opening.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;
class TMDCore;

// Screens and jobs of other subsystems the opening calls; each is skipped while unset.
struct AberturaServicos
{
    std::function<bool(QDate &)> escolherData;             // the date dialog
    std::function<void()> exibirSituacaoPDV;              // the terminal situation panel
    std::function<void(int PDV)> reducaoCaixa;            // the reduction screen for that terminal
    std::function<void()> sincronizarInicioDia;           // head-office updates of a new day
    std::function<void(int PDV)> listarNFCeContingencia;
    std::function<void()> enviarFidelidade;               // pending loyalty requests
    std::function<void(const QDate &)> veriProdOpcaProm;
    std::function<bool()> obterDadosSintegra;             // last Z data, captured when missing
    std::function<void()> enviarArquivoEstoque;
    std::function<void(const QDate &)> importacaoArquivoSaldo;
    std::function<void()> importarMotivosCallCenter;
    std::function<void()> conversaoMoeda;
    std::function<void()> cadIntervaloCartao;
    std::function<void()> statusLojaApp;
    std::function<void(const QDate &)> cancelarPreVendaDatasAnteriores;
    std::function<bool(const QDate &)> expoSenh;
    std::function<void()> configProdutoGeral;
    static AberturaServicos &instancia();
};

class AberturaCaixa
{
public:
    // On the given central data module (another PC in tests), else the current one.
    explicit AberturaCaixa(TMDCore *md = nullptr);
    ~AberturaCaixa();

    // The screen's fields.
    QString cedPDV;                 // terminal as typed
    QDate dedData;                  // opening date
    bool dataEditavel = false;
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
    bool Entrar();
    bool ValidarAbertura();
    // Leaving the terminal field: validates it and runs the terminal check.
    bool ValidarTerminal();
    bool Abertura();
    // The confirmation; true when the opening was made (then the screen closes when it was this
    // terminal's, see aberturaDestePDV).
    bool Confirmar();
    bool aberturaDestePDV = false;

private:
    TMDCore &m_md;
    bool confirmarComTrava(int pdv);
    bool trabalhoFiscal(bool primeira);
    // The store keeps the corporate agreement's daily balance file (CFG_CTACLIENTE "E" or "A" and
    // the agreement's client in CFG_IMPSALDOCTA).
    bool saldoConvenio();
    bool gravar(int pdv);
    void tarefasInicioDia();
    bool travar(int pdv);
    void destravar();
    std::unique_ptr<QLockFile> m_trava;
    bool m_travaLinha = false;
    bool m_perguntouDiaAnterior = false;
};
