#pragma once
// The text-file (layout 2) call centre on the store's side, without widgets: the fixed-width order
// files of the order folder read once whole, checked record by record, refused with a coded answer
// (record "02") and a refusal row, or imported as delivery sales and completed: the fiscal coupon
// or the NFC-e when the store issues them at the sale, the order's call-centre state, the file
// filed under PROC/ or NPROC/ of the answer folder, and the kitchen's tickets. The import screen
// ("Importação de Pedido de Call-Center") is a thin view over this.
//
// A file is read only when it is whole (two seconds old and unchanged across two looks, as the
// order console reads its files). An imported order is marked on its delivery row
// (VDE_CALLRESPONDIDO 'N') in the same transaction that stores it, and the mark goes to 'S' with
// the order's completion: an order left imported but not completed by a crash is completed at the
// next poll, never imported a second time and never refused as a duplicate of itself.
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <stdexcept>
#include <vector>

namespace PedidoLayout2 {

// The records' widths.
constexpr int kTam00 = 137, kTam10 = 303, kTam20 = 36, kTam30 = 168, kTam40 = 13;
// The biggest order file read; a bigger one is refused as unreadable.
constexpr qint64 kTamanhoMaximo = 1024 * 1024;

// `largura` characters from the 1-based position `pos` of a record (fewer at its end).
QString Campo(const QString &registro, int pos, int largura);
// A whole number as the file writes it (blanks around it allowed); false for anything else.
[[nodiscard]] bool Inteiro(const QString &texto, qint64 &valor);
// A decimal number with a comma or a point as separator, rounded to four decimals; false for
// anything else (an empty field included).
[[nodiscard]] bool Numero(const QString &texto, Currency &valor);

struct Item
{
    int PRO_CODIGO = 0;
    Currency Qtde, VlrUnit;
    QString Observacao;
};
struct Pagamento
{
    int Codigo = 0;
    Currency Valor;
};

// The values the import reads from an order that passed the checks.
struct Pedido
{
    QString Documento;       // 00, 38, 14, trimmed
    int QtdeItens = 0;       // 00, 3, 3
    int QtdePagtos = 0;      // 00, 6, 1
    QString Observacao;      // 00, 52, 86, trimmed
    QString NumeroPedido;    // 00, 30, 8, without leading zeros
    QDate DataGeracao;       // 00, 7, 10
    QTime HoraGeracao;       // 00, 17, 8
    QString Nome;            // 10, 1, 100
    QString Rua;             // 10, 116, 100
    QString Telefone;        // the area code's last two digits, the number, and a blank and the extension when not zero
    QString Numero;          // 10, 216, 6, without leading zeros
    QString Complemento, Bairro, Cidade, UF;
    Currency TotalProdutos, TotalTaxa, TotalPago;
    std::vector<Item> Itens;
    std::vector<Pagamento> Pagamentos;
};
// Reads the order's text (records 00, 10, 20, the items and the payments one after the other).
Pedido Ler(const QString &texto);

// "ddd.ddd.ddd-dd" (CPF, kind 2) for 11 characters, "dd.ddd.ddd/dddd-dd" (CNPJ, kind 1) for any
// other non-empty text; empty stays empty with kind 0.
QString FormatarDocumento(const QString &documento, int &tipo);

} // namespace PedidoLayout2

// A refusal of an order: "E" + the status answered (three digits) + a blank + the text.
class ERRecusaLayout2 : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ImportacaoCallCenterNovo
{
public:
    ImportacaoCallCenterNovo(); // the folders and the poll interval from the settings

    QString sPathResp;  // the answer folder (holds PROC/ and NPROC/)
    QString sPathRec;   // the order folder
    int iCFG_CALLTEMPORECARREGARCONS = 30;

    // PROC/ and NPROC/ under the answer folder (told when they cannot be made).
    [[nodiscard]] bool CriarPastas();

    // ---- Checks of one file; a refusal raises ERRecusaLayout2 ("E099 ...", "E003 ...").
    // Loads and checks the file; a refusal (an unreadable file too) is answered, filed under NPROC/
    // and recorded already when false.
    [[nodiscard]] bool ValidarArquivo(const QString &pasta, const QString &arquivo);
    void ValidarRegistro00(const QString &arquivo, const QString &registro);
    void ValidarRegistro10(const QString &registro);
    void ValidarRegistro20(const QString &registro);
    void ValidarRegistro30(const QString &numeroPedido, const QString &qtdeItens, QString &resto, std::vector<int> &produtos);
    void ValidarRegistro40(const QString &qtdePagtos, QString &resto, const QString &totalPago);
    void ValidarAliquotaEcf(const QString &numeroPedido, const std::vector<int> &produtos);
    void ValidarProdutosDisponiveis(const QString &numeroPedido, const std::vector<int> &produtos);

    // ---- Refusal rows.
    // Throws std::runtime_error ("Falha na consulta SQL.", "Falha ao executar SQL.").
    void GravarPedidoRejeitado(const QString &numeroPedido, int status, const QString &texto, Currency valor);
    // The order's earlier refusals marked imported (hidden from the refused view); by default in a
    // transaction of its own on the main component.
    void AtualizarSituacaoPedidoRejeitado(const QString &numeroPedido, quint8 Transacao = 3, quint8 Componente = 1);

    // ---- Import and completion.
    enum class Processamento { Importado, Recusado, Deixado, FecharTela };
    // The delivery sale of a checked file, committed; its number in VEN_CONTROLE.
    [[nodiscard]] Processamento ProcessarArquivo(const QString &pasta, const QString &arquivo, int &VEN_CONTROLE);
    enum class Emissao { Concluida, CupomRecusado };
    // Completes the sale of an imported order (its file: the order number followed by ".ped").
    Emissao EmitirFiscal(const QString &pasta, const QString &numeroPedido, int VEN_CONTROLE, const QDate &CAI_DATA);

    // ---- The poll.
    struct Ciclo
    {
        int arquivos = 0, importados = 0, recusados = 0, deixados = 0, retomados = 0;
        bool fecharTela = false; // the fiscal printer's clock refused the import
    };
    // One look at the order folder: the orders left half done completed, then each whole "*.ped"
    // file checked, imported and completed. `entreArquivos` runs before each file (the screen
    // shows the dispatch screen there when the operator asked for it meanwhile).
    Ciclo AtualizarConsulta(const std::function<void()> &entreArquivos = {});
    // Imported orders whose completion a crash cut short, completed now; how many.
    int RetomarPendentes();
    static bool ArquivoCompleto(const QString &caminho);

    // ---- The answers the delivery screens give (also without the import screen open): 0 the
    // order dispatched (with its courier's name), 1 closed (with the server's time).
    static void ResponderPedido(int Status, const QDate &CAI_DATA, int VEN_CONTROLE);

    // ---- The list of the day's call-centre orders.
    struct Linha
    {
        QString PEDIDO;
        Currency VALOR;
        QString STATUS, OBSERVACAO, REJEITADO;
        QDateTime HORA;
        int NUMPEDIDO = 0;
        QString SITUACAO;
        int VEN_CONTROLE = 0; // 0 for a refusal
    };
    [[nodiscard]] bool CarregarLista(std::vector<Linha> &linhas);

private:
    void recusar(const QString &arquivo, const QString &numeroPedido, const QString &mensagem, const QString &registro20);
    void moverArquivo(const QString &pasta, const QString &arquivo, bool processado);
    QString m_registro20;
};
