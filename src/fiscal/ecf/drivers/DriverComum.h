#pragma once
// Steps that the Daruma and Sweda drivers share: the run-time binding of a maker's library, the
// log line with the maker's tag, the argument texts and buffers, the message boxes, the input
// block and the two recoveries of the return analysis (printer off-line, paper out).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

struct tFinalizadores;

namespace DriverComum {

// A maker's library loaded by file name, every entry looked up by its exported name. A missing
// library or entry leaves the entry null; the wrappers then answer false without calling.
class Biblioteca
{
public:
    // `nomeExibido` names the library in the messages ("DarumaFramework.dll").
    Biblioteca(QString nomeExibido, QString nomeArquivo);

    // Loads "<pasta>/<arquivo>.so" (else the system's search) and binds the entries; true when
    // the library was loaded. A library already loaded is loaded again.
    bool Carregar(const QString &pastaPrograma, const char *const nomes[], int quantidade);
    bool Carregada() const { return m_handle != nullptr; }
    void *Entrada(const char *nome) const;
    // "Erro ao carregar a <library> [<entry>:<reason>]. "
    QString ErroEntrada(const char *nome) const;
    // Folder of the loaded library; empty when none is loaded.
    QString Pasta() const;

private:
    QString m_nomeExibido, m_arquivo, m_caminho, m_erro;
    void *m_handle = nullptr;
    QHash<QString, void *> m_entradas;
};

// The entry of a library that the driver binds on first use (from the program folder of the
// central data module, through `carregar`); a missing entry logs the library's error under the
// tag and label (when a tag is given), shows it in an error box and answers null.
void *EntradaSobDemanda(Biblioteca &b, const std::function<bool(const QString &pasta)> &carregar, const char *nome,
                        const QString &tag, const QString &rotulo);

QString B(bool b);                 // "True" / "False"
QString Q(const QString &s);       // between single quotes
QByteArray A(const QString &s);    // single-byte text for the library
QString Buffer(const QByteArray &b); // up to its first NUL
QByteArray Nulos(int n);           // a buffer of n NUL characters and a terminator
// "name( arg, arg )", or "name()" without arguments.
QString Chamada(const char *nome, const QStringList &args = {});
// Inserts the separator before the 3rd and 5th characters; an empty text stays empty.
QString ComSeparadores(const QString &s, QChar sep);

void Log(const QString &tag, const QString &rotulo, const QString &texto);

bool HomologacaoTEF();
bool Autoatendimento();            // the kiosk that closes its own sales: no boxes
void ErroAutoatendimento(const QString &mensagem); // code 11 and the message for the kiosk
void DefinirRestaurouErro(bool b);
bool RestaurouErro();
bool MFD();
int CodigoECF();

void CaixaErro(const QString &texto);
// The error box under its own title ("Erro de Porta").
void CaixaErroTitulo(const QString &titulo, const QString &texto);
void CaixaAviso(const QString &texto);
void Liberar();
void Bloquear();
void Dormir(int ms);
// "Impressora não responde, tentar imprimir novamente?" ("Sim" focused).
bool PerguntarNovamente(const QString &texto);

// The off-line recovery: the error box, up to three checks 8 seconds apart through `ligada`;
// sets and logs TMD.bECFRestaurouErro. Answers whether the printer came back.
bool RecuperarOffLine(const QString &tag, const QString &rotulo, const std::function<bool()> &ligada);
// The paper-out recovery: the paper notice, up to three checks 15 seconds apart through
// `papelVoltou` (its argument: whether this check is the one after the wait); sets and logs
// TMD.bECFRestaurouErro. Answers whether the paper came back.
// `registrar` false: no log lines (the Epson driver's wait).
bool RecuperarSemPapel(const QString &tag, const QString &rotulo, const std::function<bool(bool)> &papelVoltou,
                       bool registrar = true);

// Calls an entry that takes only single-byte texts (0 to 8 of them, any other count is not
// called) and answers its code; `ok` false when nothing was called.
int ChamarTextos(void *entrada, const QStringList &args, bool &ok);
// The call line with every argument quoted: "name( 'a', 'b' )".
QString ChamadaQ(const char *nome, const QStringList &args);

// A fiscal-memory reading by dates or by reduction counters, printed or into a file, as the
// Bematech and Sweda libraries take it: the counters go as four digits; the simplified entries
// take `flagSimplificada` last (the printed one by dates without slashes, when asked); after a
// reading into a file, "retorno.txt" of `pastaRetorno` becomes that file (nothing moves when it
// is missing). `comando` logs, calls and judges one entry.
struct LeituraMF
{
    QString tag;
    // by date, by counters, by date into a file, by counters into a file
    const char *completas[4];
    const char *simplificadas[4];
    QString flagSimplificada;
    bool impressaSemBarras;
    QString pastaRetorno;
    std::function<bool(const char *funcao, const QStringList &args)> comando;
};
bool LerMemoriaFiscal(const LeituraMF &l, const QString &rotulo, bool porData, const QString &inicio,
                      const QString &fim, const QString *arquivo, bool completa);

// A binary download of the printer's memory under the file's name with `extensao`: both that
// file and its ".TXT" twin are deleted first; `baixar` (given the name) logs, calls and judges the
// library; on success an empty ".TXT" twin is written, as the legal-file menu expects.
bool DownloadBinario(const QString &tag, const QString &rotulo, const QString &arquivo, const QString &extensao,
                     const std::function<bool(const QString &destino)> &baixar);

// Signs a legal file with the electronic signature line (DriverAmbiente::assinaturaDigital); a
// missing file, or no signer in this program, is logged under the maker's tag and answers false.
bool AssinarArquivo(const QString &tag, const QString &rotulo, const QString &arquivo);
// The name with its extension replaced (or appended when it has none): "a/b.txt" -> "a/b.MFD".
QString TrocarExtensao(const QString &arquivo, const QString &extensao);
// Deletes the file when it exists.
void Apagar(const QString &arquivo);
// Replaces `destino` by `origem` (rename): false when `origem` is missing or cannot be moved.
bool Mover(const QString &origem, const QString &destino);
// An empty file; false when it cannot be written.
bool CriarVazio(const QString &arquivo);

// The coupon closing of the printers whose payments are neither asked about nor sent again
// (Elgin, Epson): 1 totalling, 2 payments (a refused one is skipped and not recorded; each
// accepted one is recorded as ECFR07 at once), the consumer's identification when the last
// payment was accepted, 3 the footer lines (the first eight, each padded to `largura`). A failed
// totalling or footer asks "Impressora não responde, tentar imprimir novamente?": "Não" answers
// false, "Sim" waits 5 seconds and repeats the step (the footer only while `cupomAberto` says the
// coupon is still open or could not tell). Input is blocked again at every step when asked.
struct FechamentoCupom
{
    std::function<bool()> totalizar;
    std::function<bool(const tFinalizadores &)> pagar;
    std::function<bool(const QString &texto)> terminar;
    std::function<bool(bool &erroComunicacao)> cupomAberto;
    int largura = 48;
};
bool FecharCupomSemRepetirPagamentos(const FechamentoCupom &f, const QString &sNumSerie, const QString &sCOO,
                                     const QString &sCCF, const QList<tFinalizadores> &Finalizadores,
                                     const QStringList &slMensagem, bool bBloquearEntrada);

} // namespace DriverComum
