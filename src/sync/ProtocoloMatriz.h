#pragma once
// The head office's exchange over TCP: one connection per dialogue.
//
// Wire: texts one byte per character (Latin-1), integers as 4 bytes most significant first, a line
// sent ends with CR LF and a line read ends at LF; the answers 0x07 accepted and 0x06 refused; the
// names, titles and flags enciphered under the exchange key; each file travels as one zlib stream.
//
// The client keeps one deadline for the whole dialogue (never per byte), caps every line and every
// file it takes in, connects only to the hosts of the store's settings, and never writes the
// exchange password anywhere but into the enciphered login record.
#include <QByteArray>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

namespace Matriz {

// Bytes of the greeting and the marker of the reply that the head office's server expects.
constexpr char kSaudacao[] = {0x02, 0x00, 'Z', 'M', 'N', 'D', 'R', 'W', 'E', 'B'};
constexpr char kMarcador = '#';
constexpr char kAceito = 0x07;
constexpr char kRecusado = 0x06;
constexpr char kMaisUm = 0x15;
enum Dialogo : char { DialogoMovimento = 0x1D, DialogoProdutos = 0x1E, DialogoPromocoes = 0x20 };

struct Conexao
{
    QString host;
    QString hostAlternativo;
    quint16 porta = 0;
    QString franquia;       // 9 digits
    QString loja;           // 9 digits
    QString franquia3;      // at least 3 digits (names of the audit log)
    QString loja3;
    QString usuario;
    QString senha;          // plain, only inside the login record
    QString chave;          // the exchange's cipher key
    int prazoMs = 120000;   // the whole dialogue
    qint64 limiteArquivo = 64 * 1024 * 1024;
    QString pastaMovimento; // files sent and received
    QString pastaAuditoria; // the audit files sent after the movement
    QString pastaDados;     // where the configuration file received is kept
    // Told each step as it starts (the exchange window's status line); may be empty.
    std::function<void(const QString &)> aoPasso;
    // Told when the dialogue has reached its last stretch (the window's bar goes full); may be empty.
    std::function<void()> aoCompletar;
};

// A message the head office sent to be shown.
struct MensagemServidor
{
    int tipo = 0; // 0 information, 1 warning, 2 error
    QString titulo;
    QString texto;
};

struct Resultado
{
    bool ok = false;
    bool repetir = false;          // the dialogue asks for another try
    bool conectou = false;
    bool alternativo = false;      // the connection went to the alternative host
    QString erro;                  // why it failed (no secret in it)
    bool erroAoOperador = false;   // `erro` is for the operator too (the others only go to the log)
    QString erroConexao;           // the connection could not be made: the system's error, numbered
    QStringList status;            // the steps, as the exchange window shows them
    QList<MensagemServidor> mensagens;
    QStringList recebidos;         // names of the files received, in order
};

// The movement dialogue: the files (names in the movement folder) go up, then the receipt and
// what the head office has for the store come down, then the audit files go up.
[[nodiscard]] Resultado DialogoMovimentoArquivos(const Conexao &c, const QStringList &arquivos, bool recibo, bool fidelidade);

// The table dialogue: `tabela` 1 takes in the product, tax-rate and stock files (and, with the
// loyalty flag, the promotion files), 2 only the promotion files. Files land in the movement
// folder under the names the head office gives (checked); nothing goes up.
[[nodiscard]] Resultado DialogoTabelas(const Conexao &c, int tabela, bool fidelidade);

// zlib (RFC 1950) at the best level, and back with a cap on the expanded size.
QByteArray Compactar(const QByteArray &dados);
[[nodiscard]] bool Expandir(const QByteArray &dados, qint64 limite, QByteArray &saida);

// A file name from the peer is only a name: no folder, no "..", nothing outside plain characters.
bool NomeSeguro(const QString &nome);

} // namespace Matriz
