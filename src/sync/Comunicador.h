#pragma once
// The synchronisation run: the store's closed cash days not yet exported go to the head office in
// one movement file, and only the days the head office lists in its receipt are marked exported.
//
// A day stays due until a receipt names it, so a run that fails or is cut at any point (a kill, a
// dropped connection) sends the day again next time. The file's name is fixed by the store and the
// latest day in it, and the head office keeps one file per name: a second send replaces the first,
// never counts it twice. Before talking to the head office the run writes its intent (the file
// and the days) in the movement folder; a receipt found there by the next run, left by a run that
// died before marking, is applied first.
#include "sync/ProtocoloMatriz.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QString>

class TMDCore;

namespace Sincronismo {

// The exchange window shown while the head office is talked to: the try ("Tentativa 1/3"), then
// each step of the dialogue on its status line, with its progress. The program installs the
// window; without one (tests, the host's run) the exchange goes on unseen.
class JanelaTroca
{
public:
    virtual ~JanelaTroca() = default;
    virtual void tentativa(int numero, int de) = 0;
    virtual void passo(const QString &status) = 0;
    // The dialogue reached its last stretch: the progress shows full.
    virtual void completar() = 0;
};
void InstalarJanelaTroca(std::function<std::unique_ptr<JanelaTroca>()> fabrica);

// True when the store has a closed day not yet exported.
[[nodiscard]] bool ExisteMovimentoParaExportar(TMDCore &md, int loja);

// The days a receipt line lists: the cash days and the fiscal-printer days (date, serial, flag).
struct DiaFiscal
{
    QDate data;
    QString serie;
    QString manual;
};
struct Recibo
{
    QList<QDate> dias;
    QList<DiaFiscal> diasFiscais;
};
// F and S are the lengths of the store's franchise and store codes as stored (at least 3 each).
Recibo LerLinhaRecibo(const QString &linha, int F, int S);

// Marks exported the days of a receipt line: closed days only, fiscal days by their full key, all
// in one transaction. False when the database refused (nothing marked).
[[nodiscard]] bool MarcarMovimentoComoExportado(TMDCore &md, int loja, const QString &linha);

// The head office's connection of this store (codes, hosts, user; the password deciphered).
Matriz::Conexao ConexaoDaLoja(TMDCore &md);

// The exchange server of an installation whose store row names none: the code kept, enciphered,
// under [Comunicador] Servidor of ComunicadorMendro.INI in the settings folder; 0 when the file or
// the key is missing or holds no server code.
int ServidorArquivoComunicador(TMDCore &md);

struct Envio
{
    enum Situacao { Enviado, SemMovimento, FalhaGeracao, FalhaEnvio };
    Situacao situacao = FalhaGeracao;
    QString arquivo;
    QList<QDate> dias;          // the days in the file
    QList<QDate> marcados;      // the days the receipt listed and that were marked
    int tentativas = 0;
    Matriz::Resultado dialogo;  // the last try
};

// A message given as one text, "kind|title|message" ("<br>" a line break): the kind is the text up
// to the first "|" (0 when it is no number), the title the text up to the next "|", the message the
// rest; a missing "|" leaves its field empty and the text as it was. None for an empty text.
std::optional<Matriz::MensagemServidor> MensagemFTP(const QString &texto);

// The confirmation asked before a movement file is sent: always true, every file built is sent.
[[nodiscard]] bool ConfirmarEnviarArquivo();

// The run over the store's due days. Tells the operator what went wrong and shows the head
// office's messages through the prompter. `perguntar` asks before sending.
[[nodiscard]] Envio GerarArqMovDataNaoExportada(TMDCore &md, int loja, bool perguntar);
// What a run sent, for the operator who asked for it: the file, its days and the days the head
// office's receipt confirmed; empty when no file was written (the reason was already told).
QString ResumoEnvio(const Envio &e);

// Operation 1 of the exchange: sends the movement file (only its name in the movement folder),
// up to three tries while the head office asks for another; with the receipt, marks its days.
[[nodiscard]] bool Executar(TMDCore &md, const QString &arquivoMovimento, Envio &envio);

// The variant over days the user picks, exported or not (at most 31): their movement is written
// and sent again; the head office replaces the file it holds under the same name. "Lista de data
// vazia." when there is none. Nothing of the due days' run is touched.
[[nodiscard]] Envio GerarArqMovDataExportada(TMDCore &md, int loja, const QList<QDate> &dias);

// A closed cash day of the store, as the chosen-dates screen lists it.
struct DiaCaixa
{
    QDate data;
    bool exportado = false;
};
// The store's closed days of the period, in date order. False when the database refused.
[[nodiscard]] bool ListarDiasFechados(TMDCore &md, int loja, const QDate &de, const QDate &ate, QList<DiaCaixa> &dias);
// "dd/mm/yyyy" + three blanks + "    SIM" or "    NÃO" (at most 20 characters).
QString TextoDiaCaixa(const DiaCaixa &dia);
// Operation 2 of the exchange: the table dialogue (`tabela` 1 products, 2 promotions), up to
// three tries while the head office asks for another; the head office's messages and the
// connection notices are shown, nothing else. Only receives: the files land in the folder.
[[nodiscard]] bool ExecutarTabelas(TMDCore &md, int tabela, bool fidelidade, Matriz::Resultado &dialogo);
// The on-line promotion update's download: the promotion files of the folder are listed, the
// promotions dialogue runs, and when it succeeded the listed files still there are removed (a
// file the download brought again under a listed name stays), so the update applies only what came.
[[nodiscard]] bool ReceberPromocoes(TMDCore &md, Matriz::Resultado &dialogo);

} // namespace Sincronismo
