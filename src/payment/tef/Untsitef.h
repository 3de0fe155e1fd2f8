#pragma once
// The SiTef client: the SiTef client library (CliSiTef32I), loaded at run time, does not call
// back; the program starts a function (a payment, the administrative menu, the PIN-pad tables)
// and runs a command loop in which each pass asks the library what to do next (a message, a
// question, a menu, a field) and answers it on the operator dialog (InterfaceTef), until the
// library reports the end. The approved transactions stay pending under the sale's coupon until
// ConfirmarSiTef or FinalizarSiTef settles them. One instance at a time, held in DadosSiTef.
//
// Every start, confirmation and undo is written in the transactions' journal (TransacoesTef)
// before the library is asked; AcertarPendentesSiTef settles, at start, what a fall left.
#include "core/journal/Untmd_journal.h"
#include "payment/tef/InterfaceTef.h"

#include <QDateTime>
#include <QLibrary>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMDCore;

struct RetornoSiTef
{
    QString NSU, Desconto, Data, Bandeira, Autorizacao, Saque, Administradora;
};

class TDadosSiTef
{
public:
    TDadosSiTef(bool InterfaceMendro, bool AutoAtendimento, const QString &TipoTelaVenda, int idioma, bool pb_ExibSplash);
    ~TDadosSiTef();
    TDadosSiTef(const TDadosSiTef &) = delete;
    TDadosSiTef &operator=(const TDadosSiTef &) = delete;

    bool VerificarDll() const { return bCarregouDll; }
    bool IniciouTransacaoTEF() const { return bIniciou; }
    int iVEN_CONTROLE = 0;

    [[nodiscard]] bool IniciarSiTefCompleto(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom,
                                            const QDateTime &DataHoraCupom, bool AutoAtendimento, int FIN_CODIGO, RetornoSiTef &r);
    [[nodiscard]] bool IniciarSiTefSimples(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom,
                                           const QDateTime &DataHoraCupom, bool AutoAtendimento, int FIN_CODIGO, RetornoSiTef &r);
    [[nodiscard]] bool ConfirmarSiTef();
    [[nodiscard]] bool FinalizarSiTef();
    [[nodiscard]] int QtdeTransacoesPendentes();
    void Administrativo();
    void CargaPinPad(bool AutoAtendimento);
    [[nodiscard]] bool BuscaPinPad();
    void CarregarCupom(const QString &COOCupom, const QDateTime &DataHoraCupom);
    void AlterarFinalizador(int CodFinalizador);
    void MensagemQuedaSiTef();
    // Confirms (or undoes) what the library holds pending for that coupon.
    void FinalizaTransacaoCupom(bool Confirma, const QString &COO, const QString &Data, const QString &Hora);
    [[nodiscard]] bool TransEsp_Confirmar(const QString &sMensagem);
    [[nodiscard]] bool TransEsp_SolicitarCPFCNPJ(bool bCPF, QString &DadosCapturados);

    // Receipts (the parts of ViasTef, each ended by "<FINAL_VIA>").
    [[nodiscard]] bool ImprimirSiTefFiscal(bool ImpViaReduzida);
    [[nodiscard]] bool ImprimirSiTefNaoFiscal();
    [[nodiscard]] bool ImprimirFiscal(const QString &Comprovante);
    [[nodiscard]] bool ImprimirNaoFiscal(const QString &Comprovante);
    [[nodiscard]] bool ViaReduzida(QStringList &Comprovante);

    // The restrictions of a payment start (what the operator may not choose).
    static QString Restricoes(bool Completo, bool Homologacao, bool CartaoDigitado, bool CieloPremia);
    // The configuration's terminal code ("ME000" and the terminal in three digits).
    static QString CodigoTerminal(int PDV_CODIGO);
    // The text of a configuration result and of a start result.
    static QString TextoErroConfigura(int codigo);
    static QString TextoErroIniciaFuncao(int codigo);

    std::vector<Untmd::TDados> aDadosTef;
    std::vector<int> aIdJournal;
    QString Cupom, DataCupom, HorarioCupom;
    // The operator dialog of the use in progress (a payment until it is settled, the
    // administrative menu, the PIN-pad tables); none between uses.
    InterfaceTef *Dialogo() const { return m_dialogo.get(); }
    // The screen the next payment's dialog is made for (the sale screen's kind and the customer's
    // language): the client lives on across sales, each sale has its own screen.
    void DefinirTela(const QString &TipoTelaVenda, int idioma);

    // The command loop: the library's fields (name=value) and the receipt text.
    int LoopFuncao(int Funcao, const QString &Valor, const QString &Cupom, const QString &Data, const QString &Hora, const QString &Operador,
                   const QString &Restricoes, QMap<QString, QString> &Dados, QString &Comprovante);

    struct Funcoes;

private:
    bool iniciar(const QString &nome, bool completo, Untmd::TTransacao tipo, const QString &Valor, const QString &NumCupom,
                 const QDateTime &DataHoraCupom, bool AutoAtendimento, int FIN_CODIGO, RetornoSiTef &r);
    void RegistrarSiTef();
    void mostrarErro(const QString &texto);
    // The dialog of the use in progress, made from the installed screen when the use starts; null
    // when none can be made. Released (hidden and freed) when the use ends.
    InterfaceTef *dialogo();
    void liberarDialogo();
    bool bIniciou = false;
    bool bCarregouDll = false;
    bool bCancelou = false;
    bool bAutoAtendimento = false;
    int iIDIOMA = 0;
    int iFIN_CODIGO = 0;
    QString m_tipoTela;
    QLibrary hwDll;
    std::unique_ptr<Funcoes> f;
    std::unique_ptr<InterfaceTef> m_dialogo;
};

extern TDadosSiTef *DadosSiTef;

namespace Untsitef {
// Writes the library's settings file (CliSiTef.ini in the system folder) for the PIN pad's port.
[[nodiscard]] bool ConfigurarPinPadSiTef(const QString &Porta);
// The options of a library menu text ("1:A Vista;2:Parcelado;").
QList<OpcaoMenuTef> OpcoesMenu(const QString &Texto);
// Start-up: settles the SiTef transactions a fall left. False when the library could not be
// reached; the rows stay for the next start.
[[nodiscard]] bool AcertarPendentesSiTef(TMDCore &md);
} // namespace Untsitef
