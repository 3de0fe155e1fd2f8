#pragma once
// The dedicated card client: the dedicated card library (DPOSDRV), loaded at run time, conducts
// the dialogue with the authoriser and the PIN pad and calls back the procedures this client
// registers whenever it needs the operator; they render it on the operator dialog (InterfaceTef).
// The newest live instance is held in DadosDTef; when it ends, the one made
// before it is held there again.
//
// Every start, confirmation and undo is written in the transactions' journal (TransacoesTef)
// before the library is asked; AcertarPendentesDTef settles, at start, what a fall left.
#include "core/Currency.h"
#include "core/journal/Untmd_journal.h"
#include "payment/tef/InterfaceTef.h"

#include <QDate>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMDCore;

enum class TTipoOperacaoCred { AVistaC, FinanLojista, FinanAdministradora };
enum class TTipoOperacaoDeb { AVistaD, ParcSemJuros, ParcComJuros, PreDatada, ParcComEntrada, ParcSementrada };

// What an approved start gives back.
struct RetornoDTef
{
    QString NSU, Desconto, Data, Bandeira, Autorizacao, Saque, Administradora;
};

class TDadosDTef
{
public:
    TDadosDTef(bool InterfaceMendro, bool AutoAtendimento, const QString &TipoTelaVenda, int idioma, bool pb_ExibSplash);
    ~TDadosDTef();
    TDadosDTef(const TDadosDTef &) = delete;
    TDadosDTef &operator=(const TDadosDTef &) = delete;

    bool VerificarDll() const { return bCarregouDll; }
    bool IniciouTransacaoTEF() const { return bIniciou || !aDadosTef.empty(); }

    // The sale the next transactions belong to (kept with each in the journal).
    int iVEN_CONTROLE = 0;

    [[nodiscard]] bool IniciarDTefSimples(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom,
                                          bool AutoAtendimento, int FIN_CODIGO, RetornoDTef &r);
    [[nodiscard]] bool IniciarDTefCompleto(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom,
                                           TTipoOperacaoCred TipoOperacaoC, TTipoOperacaoDeb TipoOperacaoD, int NumParcelas,
                                           Currency ValorParcela, Currency ValorEntrada, Currency ValorTxServico, QChar PermiteAlterar,
                                           int SeqParcela, const QDate &DataDebito, bool AutoAtendimento, int FIN_CODIGO, RetornoDTef &r);
    void AlterarFinalizador(int CodFinalizador);
    [[nodiscard]] bool ConfirmarDTef();
    [[nodiscard]] bool FinalizarDTef();
    [[nodiscard]] int CancelarPagamento(QString &NumeroControle);
    [[nodiscard]] int ReimpressaoCupom();
    void TransResgatePremio(const QString &NumeroCupom, QString &NumeroControle);
    [[nodiscard]] bool TransEsp_Confirmar(const QString &sMensagem);
    [[nodiscard]] bool TransEsp_SolicitarCPFCNPJ(bool bCPF, QString &DadosCapturados);
    [[nodiscard]] int IdentificacaoAC(const QString &pNomeAutomacao, const QString &pVersaoAutomacao, const QString &pReservado);
    void CNPJEstabelecimento(const QString &pCNPJEstabelecimento);

    // Receipts: the sale's on the fiscal printer (bound receipt, or management report after a
    // retry) or on the receipt printer; a single receipt file; the reduced customer copy.
    [[nodiscard]] bool ImprimirDTefFiscal(bool ImpViaReduzida);
    [[nodiscard]] bool ImprimirDTefNaoFiscal();
    void ImprimirFiscal(const QString &Arquivo, int Copias);
    [[nodiscard]] bool ImprimirNaoFiscal(const QString &Arquivo, int Copias);
    [[nodiscard]] bool ViaReduzida(QStringList &Comprovante);

    // The approved transactions of the sale, in order, and their journal numbers.
    std::vector<Untmd::TDados> aDadosTef;
    std::vector<int> aIdJournal;
    InterfaceTef *Dialogo() const { return m_dialogo.get(); }

    // Call-back state the library polls.
    static int iCancelou;
    static int TEMPO_MENSAGEM;

    struct Funcoes;

private:
    bool CarregarDll();
    void RegistrarDTef();
    bool iniciar(const QString &nome, Untmd::TTransacao tipo, const QString &Valor, const QString &cupom, int FIN_CODIGO,
                 const std::function<int(char *, char *, char *)> &chamar, RetornoDTef &r);
    void ObtemLogUltimaTransacaoCompleto(RetornoDTef &r);
    void mostrarErro(const QString &texto);
    void CarregarDadosTef(int &Copias, QString &Pasta);
    bool bTefAutoAtendimentoCliente() const { return bAutoAtendimento; }
    bool bAutoAtendimento = false;

    QString sValor, sCOO;
    int iFIN_CODIGO = 0;
    bool bIniciou = false;
    bool bCarregouDll = false;
    int iIDIOMA = 0;
    QLibrary hwDll;
    std::unique_ptr<Funcoes> f;
    std::unique_ptr<InterfaceTef> m_dialogo;
};

// The one instance; null when none exists.
extern TDadosDTef *DadosDTef;

namespace Untdtef {
// The library's file: the folder of the first entry of the search path that holds "DPOS8" (or the
// first entry), "DPOSDRV" in it.
QString CaminhoBiblioteca(const QString &Path);
// The terminal's receipt file of a control number ("001234.005").
QString NomeComprovante(const QString &NSU, int PDV_CODIGO);
// The options of a library menu text ("[1,\"A VISTA\"]#[2,\"PARCELADO\"]").
QList<OpcaoMenuTef> OpcoesMenu(const QString &Texto);
// Start-up: settles the dedicated transactions a fall left (confirmed when their sale is stored,
// else undone). False when the library could not be reached; the rows stay for the next start.
[[nodiscard]] bool AcertarPendentesDTef(TMDCore &md);
} // namespace Untdtef
