/*
 * Holds what printer drivers share: loading a maker's library, writing calls as log text, operator
 * boxes, recovery from a silent or paperless printer, file handling and the closing of a coupon.
 * EntradaSobDemanda yields a function pointer, which ChamarTextos can call when its parameters are
 * all texts. Both recovery loops leave their outcome in MDIdentity->bECFRestaurouErro, which
 * RestaurouErro reads back. The loops release the input before a box and block it again for device
 * work, since the operator must be able to answer. Printer commands and checks arrive as
 * callables, so maker-specific code stays outside.
 */
#include "fiscal/ecf/drivers/DriverComum.h"

#include "core/Prompt.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untdecbematech.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dlfcn.h>

namespace DriverComum {

namespace {
const QString kAguarde = QStringLiteral("Aguarde, verificando a impressora...");
const QString kSemPapel = QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar.");

// One call both shows and removes the waiting notice, so each true needs a later false; the
// recovery loops send that false once, after their last attempt.
void caixaAguarde(bool exibir)
{
    Untfuncoes::Mensagem(kAtencao, kAguarde, true, false, exibir, false, 1, false, false);
}

void caixa(const QString &titulo, const QString &texto, bool alerta)
{
    PromptMessage m;
    m.titulo = titulo;
    m.texto = texto;
    m.caixaSistema = true;
    m.alerta = alerta;
    PromptService::atual().mensagem(m);
}
} // namespace

Biblioteca::Biblioteca(QString nomeExibido, QString nomeArquivo)
    : m_nomeExibido(std::move(nomeExibido)), m_arquivo(std::move(nomeArquivo))
{
}

// Fails only when the library itself cannot be opened. A name that is missing from it is stored as
// null and comes to light later, through Entrada. Calling again replaces the table and the error
// text.
bool Biblioteca::Carregar(const QString &pastaPrograma, const char *const nomes[], int quantidade)
{
    m_entradas.clear();
    m_erro.clear();
    m_caminho = Untdecbematech::CaminhoBiblioteca(m_arquivo, pastaPrograma);
    // the handle of a previous load stays open: entries handed out before remain valid
    m_handle = dlopen(QFile::encodeName(m_caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        // dlerror may return null, and building the text from it needs a real string, hence the
        // fixed wording as fallback.
        const char *e = dlerror();
        m_erro = e ? QString::fromLocal8Bit(e) : QStringLiteral("biblioteca não carregada");
        return false;
    }
    for (int i = 0; i < quantidade; ++i) {
        // Clears any pending loader error before the next look-up.
        dlerror();
        m_entradas.insert(QString::fromLatin1(nomes[i]), dlsym(m_handle, nomes[i]));
    }
    return true;
}

// Null covers three cases: no library open, a name not asked for in Carregar, and a symbol the
// library lacks. ErroEntrada words the first apart from the others.
void *Biblioteca::Entrada(const char *nome) const
{
    return m_handle ? m_entradas.value(QString::fromLatin1(nome), nullptr) : nullptr;
}

QString Biblioteca::ErroEntrada(const char *nome) const
{
    QString motivo;
    if (!m_handle)
        motivo = m_erro.isEmpty() ? QStringLiteral("biblioteca não carregada") : m_erro;
    else
        motivo = QStringLiteral("função não encontrada em %1").arg(m_caminho);
    return QStringLiteral("Erro ao carregar a %1 [%2:%3]. ").arg(m_nomeExibido, QLatin1String(nome), motivo);
}

// Asks the loader which file a resolved entry really came from, because m_caminho may be a bare
// name found through the search path. With no usable entry it falls back on m_caminho; with no
// library it returns an empty text.
QString Biblioteca::Pasta() const
{
    if (!m_handle)
        return {};
    for (auto it = m_entradas.cbegin(); it != m_entradas.cend(); ++it) {
        Dl_info info{};
        if (it.value() && dladdr(it.value(), &info) && info.dli_fname)
            return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    }
    return QFileInfo(m_caminho).absolutePath();
}

// Loads the library on first need, and only while the module exists, as the program folder is read
// from MDIdentity. Callers must test the result: null means the operator has already been told,
// and no further box is needed.
void *EntradaSobDemanda(Biblioteca &b, const std::function<bool(const QString &pasta)> &carregar, const char *nome,
                        const QString &tag, const QString &rotulo)
{
    if (!b.Carregada() && ModuloExiste())
        carregar(MDIdentity->sPathExecApli);
    void *p = b.Entrada(nome);
    if (!p) {
        // a terminal without its maker's library: the operator is told, nothing is called
        const QString msg = b.ErroEntrada(nome);
        if (!tag.isEmpty())
            Log(tag, rotulo, QStringLiteral("Mensagem: \r") + msg);
        // The input may be blocked for device work at this point, and the box below needs an
        // answer.
        Liberar();
        CaixaErro(msg);
    }
    return p;
}

QString B(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString Q(const QString &s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Characters outside Latin-1 do not survive this conversion.
QByteArray A(const QString &s)
{
    return s.toLatin1();
}

// Cuts a buffer filled by a C function at its first null byte: the bytes '1', '2', 0, 0 give "12".
// Without a null byte the whole buffer is taken.
QString Buffer(const QByteArray &b)
{
    const int fim = b.indexOf('\0');
    return QString::fromLatin1(fim < 0 ? b : b.left(fim));
}

// One byte more than asked for, so a C function can write n characters and still find a
// terminator: Nulos(14) holds 15 zero bytes.
QByteArray Nulos(int n)
{
    return QByteArray(n + 1, '\0');
}

QString Chamada(const char *nome, const QStringList &args)
{
    if (args.isEmpty())
        return QLatin1String(nome) + QStringLiteral("()");
    return QLatin1String(nome) + QStringLiteral("( ") + args.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

// With '/', "01022024" becomes "01/02/2024"; with ':', "1230" becomes "12:30". The later position
// is filled first, because inserting at 2 would shift the one at 4.
QString ComSeparadores(const QString &s, QChar sep)
{
    if (s.isEmpty())
        return s;
    QString t = s;
    if (t.size() > 4)
        t.insert(4, sep);
    if (t.size() > 2)
        t.insert(2, sep);
    return t;
}

void Log(const QString &tag, const QString &rotulo, const QString &texto)
{
    MDLogs->GravarLogECFTXT(tag, rotulo, texto);
}

bool HomologacaoTEF()
{
    return MDConfigFiscal->gb_SISTHMLGTEF;
}

bool Autoatendimento()
{
    return MDIdentity->bPDV_AUTOATENDIMENTOFECHATO;
}

// Shows no box: the code and text are left in the module's identity state for other code to pick
// up.
void ErroAutoatendimento(const QString &mensagem)
{
    TMDCore &md = ModuloAtual();
    MDIdentity(md).iERROECF = 11;
    MDIdentity(md).sMsgErroECF = mensagem;
}

void DefinirRestaurouErro(bool b)
{
    MDIdentity->bECFRestaurouErro = b;
}

bool RestaurouErro()
{
    return MDIdentity->bECFRestaurouErro;
}

bool MFD()
{
    return MDIdentity->dDadosECF.ECF_MFD;
}

int CodigoECF()
{
    return MDIdentity->iECF;
}

void CaixaErro(const QString &texto)
{
    caixa(QStringLiteral("ERRO"), texto, false);
}

void CaixaErroTitulo(const QString &titulo, const QString &texto)
{
    caixa(titulo, texto, false);
}

void CaixaAviso(const QString &texto)
{
    caixa(QStringLiteral("AVISO"), texto, true);
}

void Liberar()
{
    DriverAmbiente::instancia().BloquearEntrada(false);
}

void Bloquear()
{
    DriverAmbiente::instancia().BloquearEntrada(true);
}

void Dormir(int ms)
{
    DriverAmbiente::instancia().Dormir(ms);
}

bool PerguntarNovamente(const QString &texto)
{
    return Untfuncoes::Confirmar(texto);
}

// Makes up to three attempts, each waiting 8 seconds before asking ligada, so a printer that stays
// silent costs at least 24 seconds plus the operator's answers. The third failure shows no further
// box. The input ends released whatever its state on entry.
bool RecuperarOffLine(const QString &tag, const QString &rotulo, const std::function<bool()> &ligada)
{
    Liberar();
    CaixaErro(QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, "
                             "verifique se ela está ligada, on-line e o cabo de dados dela."));
    Bloquear();
    bool voltou = false;
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        caixaAguarde(true);
        Dormir(8000);
        voltou = ligada();
        if (voltou || tentativa == 3)
            break;
        Liberar();
        CaixaErro(QStringLiteral("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). "
                                 "Por favor, verifique se ela está ligada, on-line e o cabo de dados dela."));
        Bloquear();
    }
    DefinirRestaurouErro(voltou);
    Log(tag, rotulo, QStringLiteral("MD.bECFRestaurouErro = ") + B(voltou));
    caixaAguarde(false);
    Liberar();
    return voltou;
}

namespace {
// Tries the card-payment dialog first, then the out-of-paper form, then a plain message; each is
// used only if the one before it is unset or, for the dialog, answers false. Returns with the
// input blocked.
void avisoSemPapel(const QString &tag, const QString &rotulo, bool registrar)
{
    Liberar();
    if (registrar)
        Log(tag, rotulo, QStringLiteral("Sem Papel"));
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    if (!(amb.mensagemTEF && amb.mensagemTEF(kSemPapel))) {
        if (amb.mensagemSemPapel)
            amb.mensagemSemPapel();
        else
            Untfuncoes::Mensagem(kAtencao, kSemPapel);
    }
    Bloquear();
}
} // namespace

// Checks the paper up to five times: twice in each of the first two attempts, with 15 seconds
// between, and once in the third. papelVoltou gets false for the check before the wait and true
// for the one after it. The notice returns after each failed pair.
bool RecuperarSemPapel(const QString &tag, const QString &rotulo, const std::function<bool(bool)> &papelVoltou,
                       bool registrar)
{
    avisoSemPapel(tag, rotulo, registrar);
    bool voltou = false;
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        caixaAguarde(true);
        DriverAmbiente::instancia().AtualizarTela();
        voltou = papelVoltou(false);
        if (voltou || tentativa == 3)
            break;
        Dormir(15000);
        voltou = papelVoltou(true);
        if (voltou)
            break;
        avisoSemPapel(tag, rotulo, registrar);
    }
    DefinirRestaurouErro(voltou);
    if (registrar)
        Log(tag, rotulo, QStringLiteral("MD.bECFRestaurouErro = ") + B(voltou));
    caixaAguarde(false);
    Liberar();
    return voltou;
}

// Calls a C entry taking zero to eight texts and returning int. The cast trusts the argument
// count, so args must match the entry's real parameters. A 0 with ok false means nothing was
// called; with ok true it is the library's own answer.
int ChamarTextos(void *entrada, const QStringList &args, bool &ok)
{
    using C = const char *;
    ok = entrada != nullptr && args.size() <= 8;
    if (!ok)
        return 0;
    // Keeps the converted bytes alive until the call returns; the pointers passed below point into
    // them.
    QList<QByteArray> b;
    for (const QString &a : args)
        b << A(a);
    auto c = [&](int i) { return b[i].constData(); };
    switch (args.size()) {
    case 0: return reinterpret_cast<int (*)()>(entrada)();
    case 1: return reinterpret_cast<int (*)(C)>(entrada)(c(0));
    case 2: return reinterpret_cast<int (*)(C, C)>(entrada)(c(0), c(1));
    case 3: return reinterpret_cast<int (*)(C, C, C)>(entrada)(c(0), c(1), c(2));
    case 4: return reinterpret_cast<int (*)(C, C, C, C)>(entrada)(c(0), c(1), c(2), c(3));
    case 5: return reinterpret_cast<int (*)(C, C, C, C, C)>(entrada)(c(0), c(1), c(2), c(3), c(4));
    case 6: return reinterpret_cast<int (*)(C, C, C, C, C, C)>(entrada)(c(0), c(1), c(2), c(3), c(4), c(5));
    case 7: return reinterpret_cast<int (*)(C, C, C, C, C, C, C)>(entrada)(c(0), c(1), c(2), c(3), c(4), c(5), c(6));
    default: return reinterpret_cast<int (*)(C, C, C, C, C, C, C, C)>(entrada)(c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7));
    }
}

// Quotes each argument for the log: the name X with 1 and 2 gives X( '1', '2' ).
QString ChamadaQ(const char *nome, const QStringList &args)
{
    QStringList q;
    for (const QString &a : args)
        q << Q(a);
    return Chamada(nome, q);
}

bool LerMemoriaFiscal(const LeituraMF &l, const QString &rotulo, bool porData, const QString &inicio,
                      const QString &fim, const QString *arquivo, bool completa)
{
    Log(l.tag, rotulo, QStringLiteral("Completa = ") + B(completa)
                           + (arquivo ? QStringLiteral(" NomeArquivo = ") + *arquivo : QString()));
    QString i = inicio, f = fim;
    if (!porData) {
        i = Untfuncoes::StrZero(i, 4);
        f = Untfuncoes::StrZero(f, 4);
    }
    // Picks one of four command names: 0 by date printed, 1 by reduction printed, 2 by date to
    // file, 3 by reduction to file.
    const int qual = (porData ? 0 : 1) + (arquivo ? 2 : 0);
    bool ok;
    if (completa) {
        ok = l.comando(l.completas[qual], {i, f});
    } else {
        // Only the printed, simplified reading by date may need bare digits: "01/02/2024" is then
        // sent as "01022024".
        if (porData && !arquivo && l.impressaSemBarras) {
            i.remove(QLatin1Char('/'));
            f.remove(QLatin1Char('/'));
        }
        ok = l.comando(l.simplificadas[qual], {i, f, l.flagSimplificada});
    }
    const QString retorno = QDir(l.pastaRetorno).filePath(QStringLiteral("retorno.txt"));
    if (ok && arquivo && QFileInfo::exists(retorno))
        Mover(retorno, *arquivo);
    return ok;
}

// Removes the earlier download and its .TXT companion before asking for the new one, so files from
// a previous run are not taken for this result.
bool DownloadBinario(const QString &tag, const QString &rotulo, const QString &arquivo, const QString &extensao,
                     const std::function<bool(const QString &destino)> &baixar)
{
    const QString destino = TrocarExtensao(arquivo, extensao);
    const QString txt = TrocarExtensao(arquivo, QStringLiteral(".TXT"));
    Apagar(destino);
    Apagar(txt);
    Log(tag, rotulo, QStringLiteral("NomeArquivo = ") + arquivo);
    if (!baixar(destino))
        return false;
    (void)CriarVazio(txt); // an empty companion; a folder that cannot take it failed the download already
    return true;
}

// False covers a missing file, an uninstalled signing hook and a failed signature; the log tells
// them apart.
bool AssinarArquivo(const QString &tag, const QString &rotulo, const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo)) {
        Log(tag, rotulo, QStringLiteral("Assinatura: arquivo inexistente ") + arquivo);
        return false;
    }
    const DriverAmbiente &a = DriverAmbiente::instancia();
    if (!a.assinaturaDigital) {
        Log(tag, rotulo, QStringLiteral("Assinatura digital não disponível: ") + arquivo + QStringLiteral(" não foi assinado"));
        return false;
    }
    const bool ok = a.assinaturaDigital(arquivo);
    Log(tag, rotulo, QStringLiteral("Assinatura = ") + B(ok));
    return ok;
}

// A dot counts only after the last slash or backslash: "/a.b/file" with ".TXT" gives
// "/a.b/file.TXT", while "/a/x.bin" gives "/a/x.TXT".
QString TrocarExtensao(const QString &arquivo, const QString &extensao)
{
    const int barra = std::max(arquivo.lastIndexOf(QLatin1Char('/')), arquivo.lastIndexOf(QLatin1Char('\\')));
    const int ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    return (ponto > barra ? arquivo.left(ponto) : arquivo) + extensao;
}

void Apagar(const QString &arquivo)
{
    if (QFileInfo::exists(arquivo))
        QFile::remove(arquivo);
}

bool Mover(const QString &origem, const QString &destino)
{
    if (!QFileInfo::exists(origem))
        return false;
    // QFile::rename refuses to overwrite, so an existing target has to go first. A missing source
    // returned earlier, leaving the target untouched.
    Apagar(destino);
    return QFile::rename(origem, destino);
}

bool CriarVazio(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// Totals the coupon, hands over the payments, then ends it. Only the first and last steps sit in
// retry loops; each payment is sent once, so a retry cannot charge it twice. With
// bBloquearEntrada, a true return leaves the input blocked and a false one leaves it released.
bool FecharCupomSemRepetirPagamentos(const FechamentoCupom &f, const QString &sNumSerie, const QString &sCOO,
                                     const QString &sCCF, const QList<tFinalizadores> &Finalizadores,
                                     const QStringList &slMensagem, bool bBloquearEntrada)
{
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    const auto tentarDeNovo = [&] {
        Liberar();
        if (!PerguntarNovamente(QStringLiteral("Impressora não responde, tentar imprimir novamente?")))
            return false;
        if (bBloquearEntrada)
            Bloquear();
        Dormir(5000);
        return true;
    };
    if (bBloquearEntrada)
        Bloquear();
    while (!f.totalizar()) {
        if (!tentarDeNovo())
            return false;
    }
    if (bBloquearEntrada)
        Bloquear();
    // Holds the answer for the latest payment only: if the last of three is refused, or the list
    // is empty, the consumer is not identified.
    bool ultimoAceito = false;
    for (int i = 0; i < Finalizadores.size(); ++i) {
        const tFinalizadores &p = Finalizadores.at(i);
        ultimoAceito = f.pagar(p);
        // The position comes from the list, not from a count of accepted payments: if the second
        // of three is refused, the records carry 1 and 3.
        if (ultimoAceito && amb.registrarECFR07)
            amb.registrarECFR07({.Modelo = CodigoECF(), .NumSerie = sNumSerie, .COO = sCOO, .CCF = sCCF,
                                 .MeioPagto = p.ECF_DESCRICAO, .NumFina = i + 1,
                                 .Valor = p.Valor.format(QStringLiteral("0.00")), .ZerarGNF = true});
    }
    if (ultimoAceito && amb.identificarConsumidorVenda)
        amb.identificarConsumidorVenda();
    // Lines are joined without breaks, each padded to the printer's width: two short lines at
    // width 48 make 96 characters. A longer line is not cut, and lines after the eighth are
    // dropped.
    QString texto;
    for (int i = 0; i < slMensagem.size() && i < 8; ++i)
        texto += slMensagem.at(i).leftJustified(f.largura, QLatin1Char(' '));
    for (;;) {
        if (bBloquearEntrada)
            Bloquear();
        if (f.terminar(texto))
            return true;
        if (!tentarDeNovo())
            return false;
        // Only a clear answer that no coupon is open counts as success. On a communication error
        // the state is unknown, so the closing is sent again.
        bool erro = false;
        if (!f.cupomAberto(erro) && !erro)
            return true; // the printer took the closing after all
    }
}

} // namespace DriverComum
