#pragma once
// What the sale closing asks of subsystems that sit beside or above the payment step: the card
// clients, production, the electronic-invoice hand-over and loyalty. Each is filled by its own
// subsystem at start; the closing says so to the operator when a terminal configured to use one
// finds it empty, and never counts a missing one as done.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "core/GanchoRecurso.h"
#include "core/journal/Untmd_journal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// One card transaction asked of the card client.
struct PedidoCartao
{
    int FIN_CODIGO = 0;
    Untmd::TTransacao Tipo = Untmd::trNone;
    Currency Valor{};
    QString COO{};
    QString TEFOpera{};
    QString TEF_REDE{};
    int VEN_CONTROLE = 0;
    bool AutoAtendimento = false;
    // The payment screen that asks: the touch one ("TS") shows the card client's touch dialog, in
    // the screen's language (1 Portuguese, 2 English, 3 Spanish).
    bool Touch = false;
    int Idioma = 1;
};

// The screen kind the dedicated and SiTef clients open their dialog for: "TS" for the touch payment
// screen and the kiosk, "N" for the keyboard one.
inline QString ModoTelaCartao(const PedidoCartao &p)
{
    return p.Touch || p.AutoAtendimento ? QStringLiteral("TS") : QStringLiteral("N");
}

// The answer of an approved transaction.
struct RespostaCartao
{
    QString NSU{};
    QString Autorizacao{};
    QDate DataVenda{};
    int Bandeira = 0;          // card brand code of the dedicated clients (0: none)
    QString Rede{};            // network or card name of the file client
    int QtdeParcela = 0;
    int TEF_ID = 0;            // the file client's stored operation (0: none)
    // The file client's answer as read, for the conversion log: date (022), instalments (018).
    QString TextoData{};
    QString TextoParcelas{};
    Currency Desconto{};       // granted by the card network
    Currency Saque{};          // cash withdrawn with the payment
    bool Dedicado = false;     // a dedicated client made it
    bool ConfirmacaoPendente = true;
    // The amount the card approved when it is not the one asked (a partial approval); 0 otherwise.
    Currency ValorAprovado{};
};

// The customer a delivery order or a tab card holds in its sale mode's module.
struct ClienteModoVenda
{
    int CLI_CODIGO = 0;
    QString CLI_NOME{};
    qint64 CAR_CODIGO = 0; // the tab card's number (tab cards only)
};

struct GanchosFechamento
{
    static constexpr const char *Registro = "GanchosFechamento";

    // ---- Card client (card payments).
    // Runs the transaction; false when refused or failed (the client told the operator).
    Gancho<bool(const PedidoCartao &, RespostaCartao &)> TransacaoCartao{Registro, "TransacaoCartao"};
    // Prints the card receipts (bound to the coupon when `vinculado`), then has the sale stored
    // (`gravarVenda`, false when it could not be) and only then confirms the card: a card whose
    // receipts did not print or whose sale was not stored is undone, never confirmed. True when
    // the card was confirmed.
    Gancho<bool(bool vinculado, const std::function<bool()> &gravarVenda)> ImprimirConfirmarCartao{Registro, "ImprimirConfirmarCartao"};
    // Undoes the transactions of the sale not yet confirmed.
    Gancho<void()> DesfazerCartao{Registro, "DesfazerCartao"};
    // Shows the consumer the line on the card client's PIN pad and waits for the confirmation;
    // false when the consumer refused it (or no client could ask).
    Gancho<bool(const QString &Texto)> ConfirmarNoPinPad{Registro, "ConfirmarNoPinPad"};
    // The last approved transaction is now paid with this registered method (its receipt names it;
    // the file client's stored operation takes it too).
    Gancho<void(int FIN_CODIGO)> AlterarFinalizadorCartao{Registro, "AlterarFinalizadorCartao"};

    // ---- Production: start time, production display rows and department tickets of the sale.
    Gancho<void(int VEN_CONTROLE, const QDate &CAI_DATA, bool EnviarTRP)> ProducaoVenda{Registro, "ProducaoVenda"};

    // ---- Electronic invoice (NFC-e / SAT): hands the stored sale with its footer over.
    Gancho<bool(const QStringList &Rodape, int VEN_CONTROLE, const QDate &CAI_DATA)> TransmitirNota{Registro, "TransmitirNota"};

    // The pause the operator reads the closing's last notice in ("Conta ok!" after the invoice).
    Gancho<void(int Milissegundos)> Pausa{Registro, "Pausa", &GanchosFechamento::PausaPadrao};
    static void PausaPadrao(int Milissegundos);

    // ---- Loyalty: the closed sale's data for the loyalty programmes it takes part in.
    Gancho<void(int VEN_CONTROLE, const QDate &CAI_DATA)> EnviarFidelidade{Registro, "EnviarFidelidade"};

    // ---- The tab card's consumer document, kept by the card's module for the card's sale: the
    // payment screen hands it the document the card customer's search returned (empty when none)
    // with its kind (2 for eleven digits, else 1), and the consumer's identification starts from
    // it when the sale has none.
    Gancho<void(const QString &Documento, int DOI_CODIGO)> GuardarDocumentoCartao{Registro, "GuardarDocumentoCartao"};
    Gancho<QString()> DocumentoCartao{Registro, "DocumentoCartao"};
    // The card customer's code and phone as the card's module holds them: the customer search of
    // the card's sale starts from them.
    Gancho<std::pair<int, QString>()> ClienteCartao{Registro, "ClienteCartao"};
    // The customer of the sale as the delivery or tab-card module holds it (by sale type; nobody
    // for the other types): the payment screen's automatic discount rules and the customer it
    // proposes for a transfer to a customer account start from it.
    Gancho<ClienteModoVenda(int TipoVenda)> ClienteDoModo{Registro, "ClienteDoModo"};
    // The delivery order's consumer document, as its module holds it, and what the order's customer
    // registration returned (code, document kind, name, phone, document) into that module.
    Gancho<QString()> DocumentoDelivery{Registro, "DocumentoDelivery"};
    Gancho<void(int CLI_CODIGO, int DOI_CODIGO, const QString &CLI_NOME, const QString &CLI_FONE, const QString &DOC_DOCUMENTO)>
        GuardarClienteDelivery{Registro, "GuardarClienteDelivery"};
    // The customer of a counter, table or tab-card sale as its sale mode's module holds it: the
    // closing clears the module's customer before the consumer's identification, then gives the module what the identification returned: the
    // customer the search found (0 when none), the document and its kind (2 for eleven digits, else
    // 1; 0 without a document). The table's module keeps no customer code, only the document.
    Gancho<void(int TipoVenda)> LimparClienteModo{Registro, "LimparClienteModo"};
    Gancho<void(int TipoVenda, int CLI_CODIGO, const QString &DOC_DOCUMENTO, int DOI_CODIGO)> GuardarClienteModo{
        Registro, "GuardarClienteModo"};
    // Whether the sale mode's module (counter, delivery, table or tab card, by sale type) sends its
    // sales to the fiscal printer; none when that module is not open.
    Gancho<std::optional<bool>(int TipoVenda)> SistemaECFModo{Registro, "SistemaECFModo"};
    // The table module's waiter and guest position: the table's fee item is launched under them.
    Gancho<std::pair<int, int>()> GarcomPosicaoMesa{Registro, "GarcomPosicaoMesa"};
    // The tab card's row takes its charges and its closing time as its coupon closes.
    Gancho<void(const QDateTime &VCA_HRFECHATO)> AtualizarValoresCartao{Registro, "AtualizarValoresCartao"};
    // The tab card's service charge changed on the payment screen, into the card's module.
    Gancho<void(Currency VCA_VLRTXSERV)> TaxaServicoCartao{Registro, "TaxaServicoCartao"};
    // The tab card's additional information, asked by the card's module under its own settings
    // ("D" the keyboard screen, "TS" the touch one) when the card's sale is closed.
    Gancho<void(const QString &ModoVenda)> InformacaoAdicionalCartao{Registro, "InformacaoAdicionalCartao"};
    // The keyboard counter's information box (a terminal whose counter is not the touch one): the
    // sale's additional information asked by the touch payment screen there, of any kind.
    Gancho<bool(const QString &Legenda, const QString &Tipo, bool NaoNulo, QString &Resposta)> InformacaoBalcaoTeclado{
        Registro, "InformacaoBalcaoTeclado"};

    static GanchosFechamento &instancia();
};

// What the closing asks of DesfazerCartao: undoing a card transaction that the sale no longer takes.
inline const Recurso kDesfazerCartao{true, QStringLiteral("O desfazimento da transação de cartão")};
// What the payment screen asks of the tab card's document hooks, on tab-card sales only.
inline const Recurso kDocumentoCartao{true, QStringLiteral("O documento do consumidor do cartão")};
