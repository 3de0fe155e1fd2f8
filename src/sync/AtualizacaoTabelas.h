#pragma once
// The table updates the head office sends: products (and the registers around them), promotions,
// tax rates and stock positions, as plain text files left in the exchange folder (FECHATO).
//
// Every update follows the same contract:
//   - the file is read whole and checked first (its first header, that it ends with a line break
//     so a cut file is told from a whole one; the product file also its key line and the store it
//     names) and nothing is written when a check fails;
//   - it is applied in one transaction on the principal component, every value bound;
//   - the file is deleted only after the commit, so a crash in between applies it again, which
//     changes nothing: the updates write values, never add to them.
// Table and column names never come from a file: each section maps to a fixed table and fixed
// columns held in the code (the allow-list of the column-described sections included).
#include <QSet>
#include <QString>
#include <QStringList>

class TMDCore;

namespace AtualizacaoTabelas {

// What an update shows while it runs; the screens give a window, the tests may give nothing.
class Progresso
{
public:
    virtual ~Progresso() = default;
    virtual void abrir(const QString &titulo, const QString &cabecalho) = 0;
    virtual void status(const QString &texto) = 0;
    virtual void posicao(int percentual) = 0;
    virtual void fechar() = 0;
};

// ---- Frame ----

// Franchisor code for the names: its integer value with at least 3 digits ("12" -> "012"; a
// text that is no number counts as 0).
QString FormatarCodLojaFrq(const QString &codigo);
// Store code for the names: its integer value with 9 digits.
QString CodigoLoja9(const QString &codigo);

QString NomeArquivoProduto(const QString &franquia);
QString NomeArquivoAliquota(const QString &codLoja, const QString &franquia);
QString NomeArquivoEstoque(const QString &codLoja, const QString &franquia);
// The promotion files' mask: "prm" + store (9 digits) + "_*." + franchisor.
QString MascaraPromocao(const QString &codLoja, const QString &franquia);

struct Arquivo
{
    bool lido = false;       // the file exists and was read
    bool completo = false;   // it ends with a line break: not cut in the middle of a line
    QStringList linhas;      // without their line breaks (ISO-8859-1)
};
Arquivo LerArquivo(const QString &caminho);

// "|NAME|" -> true and the name upper-cased (not trimmed between the bars).
bool CabecalhoSecao(const QString &linha, QString &secao);
bool LinhaEmBranco(const QString &linha);
// The first line, trimmed and upper-cased, is one of the headers and the file has at least two
// lines.
bool PrimeiraLinhaValida(const QStringList &linhas, const QStringList &cabecalhos);

// ---- Signature of the product file ----

// Accented letters to their plain letters (same case), a few signs to blanks.
QString TrocaAcentosParaMD5(const QString &texto);
// MD5 of the Latin-1 bytes, 32 upper-case hexadecimal characters.
QString GerarMD5Arquivo(const QString &texto);
// The digest of the signed content (the text before "|KEY:"): folded, filtered, hashed.
QString DigestoConteudo(const QString &conteudo);
// The digest a key text carries (the text after "|KEY:", without the closing bar); empty when
// it is too short.
QString DigestoDaChave(const QString &chave);

// The check before a product file is applied: key line, digest, store identity. Questions and
// messages go through the prompter ("ATENÇÃO"). `chave` receives the key text kept in the
// settings after the update.
[[nodiscard]] bool ValidarAssinaturaAtualizacaoProdutos(TMDCore &md, const QString &arquivo, QString &chave);

// The store's head-office codes (LOJ_CODFRSITE, LOJ_CODLJSITE) as integers.
[[nodiscard]] bool ObterDadosLoja(TMDCore &md, int loja, int &franquia, int &codLoja);

// ---- Tax rates ----

// "18,00" -> "T" and "18.00"; "F", "I", "N" -> that letter and "0"; other -> "" and "0".
void DesmembrarAliquota(const QString &codigo, QString &tipo, QString &aliquota);

// Each run: true when a file was found and applied (or found invalid and discarded).
[[nodiscard]] bool SincAtuaAliquota(TMDCore &md, int loja, const QString &franquia, const QString &codLoja,
                                    Progresso *p = nullptr);
[[nodiscard]] bool SincAtuaEstoque(TMDCore &md, int codLojaSite, int franquia, Progresso *p = nullptr);
// Promotions: true when files were found and every one was applied; false when none matched or one
// failed (rolled back, it stays in the folder; a failure before the last file ends the run there).
[[nodiscard]] bool SincAtuaPromocao(TMDCore &md, int loja, const QString &franquia, const QString &codLoja,
                                    Progresso *p = nullptr);
// Options that named a product not registered yet get it once it exists.
[[nodiscard]] bool AtualizarProdutosOpcoes(TMDCore &md, int loja);

// ---- Products ----

struct ResultadoProduto
{
    bool aplicado = false;
    int produtos = 0;        // product records applied
    int desativados = 0;     // products deactivated by the reconciliation
    QString chave;           // the file's key text
};
[[nodiscard]] ResultadoProduto SincAtuaProduto(TMDCore &md, int loja, const QString &franquia, const QString &codLoja,
                                               Progresso *p = nullptr);

// The store's head-office codes for the names, as the screens pass them.
struct CodigosLoja
{
    QString franquia; // LOJ_CODFRSITE
    QString loja;     // LOJ_CODLJSITE
};
[[nodiscard]] bool CodigosDaLoja(TMDCore &md, int loja, CodigosLoja &c);

// The day-start updates the cash opening runs for a store the head office feeds: the product file,
// then the promotion and tax-rate files, each applied when it waits in the exchange folder. A day
// with no file waiting is silent (the head office sends none most days); a file that fails stays
// for the next run and its own message was shown. False when a waiting file was not applied.
[[nodiscard]] bool AtualizacoesInicioDia(TMDCore &md, int loja);

} // namespace AtualizacaoTabelas
